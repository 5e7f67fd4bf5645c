// Numbers as the program's window writes them: millimetres with at least
// three decimals, deviations in micrometres with their sign, the typographic
// minus. The digits are those of the JSON; micrometres are the same digits
// with the point moved, so nothing is rounded twice.
const MINUS = '\u2212';

function digits(n) {
  // The JSON holds values rounded at the sixth decimal; plain notation for them.
  const s = Math.abs(n).toFixed(6).replace(/0+$/, '').replace(/\.$/, '');
  const [int, frac = ''] = s.split('.');
  return { int, frac };
}

/** "25.021", "0.000", "−0.0295" */
export function mm(n) {
  if (n === null || n === undefined) return '–';
  const { int, frac } = digits(n);
  const text = int + '.' + frac.padEnd(3, '0');
  return (n < 0 && Number(text) !== 0 ? MINUS : '') + text;
}

/** A millimetre value in micrometres: "21", "4.5"; no sign. */
export function umMagnitude(n) {
  const { int, frac } = digits(n);
  const whole = (int + frac.padEnd(3, '0').slice(0, 3)).replace(/^0+(?=\d)/, '');
  const rest = frac.slice(3);
  return rest ? whole + '.' + rest : whole;
}

/** A deviation in micrometres: "+21", "0", "−7". */
export function um(n) {
  if (n === null || n === undefined) return '–';
  const m = umMagnitude(n);
  if (Number(m) === 0) return '0';
  return (n < 0 ? MINUS : '+') + m;
}

/** A figure in its own unit (MPa, N, °C) as the JSON gives it. */
export function plain(n) {
  if (n === null || n === undefined) return '–';
  if (typeof n !== 'number') return String(n);
  return (n < 0 ? MINUS : '') + String(Math.abs(n));
}

/** The IT grade of a class designation: "H7" → "7", "js6" → "6". */
export function grade(designation) {
  const m = /(\d+)$/.exec(designation || '');
  return m ? m[1] : '';
}

/** A tolerance from the JSON's two deviations, for display only. */
export function toleranceMm(upper, lower) {
  return Math.round((upper - lower) * 1e6) / 1e6;
}
