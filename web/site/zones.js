// The tolerance-zone picture as the desktop Wykres window draws it: the
// zero line at the nominal size, the hole's and the shaft's zones with
// their deviations, the µm scale, and between the zones the largest and
// smallest clearance or interference the fit gives, with its kind.

// The scale's ticks are the picture's own numbers, printed by the browser
// in the page's Polish style; every figure of the answer is the engine's text.
const TICK = new Intl.NumberFormat('pl-PL', { signDisplay: 'exceptZero', maximumFractionDigits: 3, useGrouping: false });
const tick = (um) => TICK.format(um).replace('-', '\u2212');
// The nominal size, printed the same way: the report writes it only within
// its title, and the JSON's number would show a decimal point.
const SIZE = new Intl.NumberFormat('pl-PL', { maximumFractionDigits: 6, useGrouping: false });
const nominalText = (answer) => `${SIZE.format(answer.size)} mm`;

// The engine's text of a figure: the cell of `table` in the row whose
// caption starts with `caption`, in the column `column` (1: the first value).
function cellText(answer, table, caption, column = 1) {
  const t = (answer.tables || []).find((x) => x.key === table);
  const row = t && t.rows.find((r) => r.cells[0].text.startsWith(caption));
  return row && row.cells[column] ? row.cells[column].text : '';
}

// A deviation's text as the answer's table of sides writes it.
function deviationText(answer, side, upper) {
  const t = (answer.tables || []).find((x) => x.key === 'sides');
  const column = t ? t.columns.findIndex((c) => c.key === side) : -1;
  return cellText(answer, 'sides', upper ? 'Odchyłka górna' : 'Odchyłka dolna', column);
}

// A clearance or an interference without its sign, as the fit's table writes it.
function figureText(answer, name) {
  return cellText(answer, 'fit', name).replace(/^[+\u2212-]/, '');
}

const NS = 'http://www.w3.org/2000/svg';
const HOLE = { fill: '#b7d4f0', hatch: '#2c5a8c' };
const SHAFT = { fill: '#d98c4a', hatch: '#6b330c' };
let pictures = 0;

function el(name, attrs = {}, text) {
  const e = document.createElementNS(NS, name);
  for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, String(v));
  if (text !== undefined) e.textContent = text;
  return e;
}

// A step of 1, 2 or 5 times a power of ten near `raw`.
function niceStep(raw) {
  raw = Math.max(raw, 1e-3);
  const power = Math.pow(10, Math.floor(Math.log10(raw)));
  for (const m of [1, 2, 5]) if (raw <= m * power) return m * power;
  return 10 * power;
}

// The two figures the picture marks: clearances for a clearance fit,
// interferences for an interference fit, the largest of each otherwise.
function markers(hole, shaft, fit) {
  const Lmax = { name: 'Lmax', hole: hole.upper, shaft: shaft.lower, value: fit.Lmax };
  const Lmin = { name: 'Lmin', hole: hole.lower, shaft: shaft.upper, value: fit.Lmin };
  const Wmax = { name: 'Wmax', hole: hole.lower, shaft: shaft.upper, value: fit.Wmax };
  const Wmin = { name: 'Wmin', hole: hole.upper, shaft: shaft.lower, value: fit.Wmin };
  if (fit.kind === 'luźne') return [Lmax, Lmin];
  if (fit.kind === 'ciasne') return [Wmax, Wmin];
  return [Lmax, Wmax];
}

/** The zones of a query's answer (its "hole" and "shaft" as the JSON has them). */
export function zonesOf(answer) {
  const zones = [];
  for (const side of ['hole', 'shaft']) {
    const s = answer[side];
    if (!s) continue;
    const hole = side === 'hole';
    zones.push({ side, name: s.class, upper: hole ? s.ES : s.es, lower: hole ? s.EI : s.ei,
      upperText: deviationText(answer, side, true), lowerText: deviationText(answer, side, false) });
  }
  return zones;
}

/** The same facts in words, for the picture's description. */
export function describe(answer) {
  const zones = zonesOf(answer);
  const parts = [`Wymiar nominalny ${nominalText(answer)}.`];
  for (const z of zones)
    parts.push(`${z.side === 'hole' ? 'Otwór' : 'Wałek'} ${z.name}: pole tolerancji od ${z.lowerText} do ${z.upperText} µm.`);
  const hole = zones.find((z) => z.side === 'hole');
  const shaft = zones.find((z) => z.side === 'shaft');
  if (answer.fit && hole && shaft) {
    const figures = markers(hole, shaft, answer.fit).map((m) => `${m.name} ${figureText(answer, m.name)} µm`);
    parts.push(`Pasowanie ${answer.fit.kind}: ${figures.join(', ')}.`);
  }
  return parts.join(' ');
}

/**
 * The picture for `answer` at `width` CSS pixels (drawn one unit a pixel,
 * so its text keeps the page's size on a phone).
 */
export function zonePicture(answer, width) {
  const zones = zonesOf(answer);
  const W = Math.round(Math.min(640, Math.max(300, width)));
  const H = Math.round(Math.min(380, Math.max(250, W * 0.62)));
  const id = `zones-${++pictures}`;
  const svg = el('svg', {
    viewBox: `0 0 ${W} ${H}`, width: W, height: H, role: 'img', class: 'zones',
    'aria-labelledby': `${id}-title`, 'aria-describedby': `${id}-desc`,
  });
  svg.append(el('title', { id: `${id}-title` }, 'Wykres pól tolerancji'));
  svg.append(el('desc', { id: `${id}-desc` }, describe(answer)));
  const defs = el('defs');
  // Rising hatch for the hole, falling for the shaft, as the window draws them.
  for (const [side, c, d] of [['hole', HOLE, 'M0,7 L7,0 M-1,1 L1,-1 M6,8 L8,6'],
                              ['shaft', SHAFT, 'M0,0 L7,7 M-1,6 L1,8 M6,-1 L8,1']]) {
    const p = el('pattern', { id: `${id}-${side}`, width: 7, height: 7, patternUnits: 'userSpaceOnUse' });
    p.append(el('rect', { width: 7, height: 7, fill: c.fill }));
    p.append(el('path', { d, stroke: c.hatch, 'stroke-width': 1 }));
    defs.append(p);
  }
  svg.append(defs);

  const font = 13, line = font * 1.35, pad = line * 0.6;
  const label = (x, y, anchor, text, cls = '') => {
    const t = el('text', { x, y, 'text-anchor': anchor, 'dominant-baseline': 'central', class: `lbl ${cls}` }, text);
    svg.append(t);
    return t;
  };

  let top = 0, bottom = 0;
  for (const z of zones) {
    top = Math.max(top, z.upper * 1000, z.lower * 1000);
    bottom = Math.min(bottom, z.upper * 1000, z.lower * 1000);
  }
  const span = top - bottom > 0 ? top - bottom : 1;
  const topUm = top + span * 0.1, bottomUm = bottom - span * 0.1;

  const legendY = pad + line / 2;
  const axisText = Math.max(tick(topUm).length, tick(bottomUm).length, 3) * font * 0.6;
  const nominal = nominalText(answer);
  const left = pad + axisText + 10;
  const right = W - pad - nominal.length * font * 0.6 - 8;
  const plotTop = legendY + line * 1.5 + pad;
  const plotBottom = H - line - pad;
  const y = (micro) => plotTop + (topUm - micro) / (topUm - bottomUm) * (plotBottom - plotTop);
  const w = right - left;
  const two = zones.length === 2;
  const xs = two ? { hole: [0.18, 0.35], shaft: [0.65, 0.82] } : { hole: [0.38, 0.62], shaft: [0.38, 0.62] };

  // Legend: the zones, then the fit's kind on the right where there is room.
  let lx = left;
  for (const z of zones) {
    svg.append(el('rect', { x: lx, y: legendY - font / 2, width: 2 * font, height: font,
      fill: `url(#${id}-${z.side})`, stroke: (z.side === 'hole' ? HOLE : SHAFT).hatch }));
    const text = `${z.side === 'hole' ? 'otwór' : 'wałek'} ${z.name}`;
    label(lx + 2 * font + 6, legendY, 'start', text);
    lx += 2 * font + 6 + text.length * font * 0.6 + 1.5 * font;
  }
  if (answer.fit && two) {
    let kind = `pasowanie ${answer.fit.kind} (L luz, W wcisk)`;
    if (W - pad - kind.length * font * 0.58 < lx) kind = `pasowanie ${answer.fit.kind}`;
    const kindY = W - pad - kind.length * font * 0.58 < lx ? legendY + line : legendY;
    label(W - pad, kindY, 'end', kind, 'kind');
  }

  // The µm scale.
  const axisX = left - 4;
  svg.append(el('line', { x1: axisX, y1: plotTop, x2: axisX, y2: plotBottom, class: 'axis' }));
  const step = niceStep((topUm - bottomUm) / Math.max(2, (plotBottom - plotTop) / (3 * line)));
  for (let k = Math.ceil(bottomUm / step); k * step <= topUm; k += 1) {
    const v = Math.round(k * step * 1000) / 1000;
    svg.append(el('line', { x1: axisX - 4, y1: y(v), x2: axisX, y2: y(v), class: 'axis' }));
    label(axisX - 6, y(v), 'end', tick(v), 'tick');
  }
  label(axisX - 6, legendY + line, 'end', 'µm', 'tick');

  // The zero line of the nominal size.
  const y0 = y(0);
  svg.append(el('line', { x1: axisX, y1: y0, x2: right, y2: y0, class: 'zero' }));
  label(right + 6, y0, 'start', nominal, 'nominal');

  // The zones with their deviations: the hole's on its left, the shaft's
  // (or a lone zone's) on its right.
  const boxes = {};
  for (const z of zones) {
    const [a, b] = xs[z.side];
    const x1 = left + a * w, x2 = left + b * w;
    const yU = y(z.upper * 1000), yL = y(z.lower * 1000);
    boxes[z.side] = { x1, x2 };
    svg.append(el('rect', { x: x1, y: Math.min(yU, yL), width: x2 - x1, height: Math.max(1, Math.abs(yL - yU)),
      fill: `url(#${id}-${z.side})`, stroke: (z.side === 'hole' ? HOLE : SHAFT).hatch, class: `zone ${z.side}` }));
    let lu = yU, ll = yL;
    if (ll - lu < line) { const mid = (lu + ll) / 2; lu = mid - line / 2; ll = mid + line / 2; }
    const onLeft = z.side === 'hole' && two;
    const x = onLeft ? x1 - 6 : x2 + 6;
    label(x, lu, onLeft ? 'end' : 'start', z.upperText, 'dev');
    label(x, ll, onLeft ? 'end' : 'start', z.lowerText, 'dev');
  }

  // The two figures between the zones.
  const hole = zones.find((z) => z.side === 'hole');
  const shaft = zones.find((z) => z.side === 'shaft');
  if (answer.fit && hole && shaft) {
    const gapL = boxes.hole.x2, gapR = boxes.shaft.x1;
    markers(hole, shaft, answer.fit).forEach((m, i) => {
      const x = gapL + (gapR - gapL) * (i === 0 ? 0.3 : 0.7);
      const yh = y(m.hole * 1000), ys = y(m.shaft * 1000);
      svg.append(el('line', { x1: gapL, y1: yh, x2: x + 5, y2: yh, class: 'dash' }));
      svg.append(el('line', { x1: x - 5, y1: ys, x2: gapR, y2: ys, class: 'dash' }));
      svg.append(el('line', { x1: x, y1: yh, x2: x, y2: ys, class: 'mark' }));
      svg.append(el('line', { x1: x - 4, y1: yh, x2: x + 4, y2: yh, class: 'mark' }));
      svg.append(el('line', { x1: x - 4, y1: ys, x2: x + 4, y2: ys, class: 'mark' }));
      let mid = (yh + ys) / 2;
      if (Math.abs(mid - y0) < line + 2) {
        const above = y0 - Math.min(yh, ys), below = Math.max(yh, ys) - y0;
        mid = above >= below ? y0 - line - 3 : y0 + line + 3;
      }
      label(x, mid - line / 2, 'middle', m.name, 'figure');
      label(x, mid + line / 2, 'middle', figureText(answer, m.name), 'figure');
    });
  }
  return svg;
}
