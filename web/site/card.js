// An answer drawn as a card: the JSON galvora-cli --json writes, shown with
// the captions of the desktop program. Each kind of line has its own card;
// every figure stands in a table cell under its caption, so a screen reader
// reads the caption with it.
import { grade, mm, plain, toleranceMm, um, umMagnitude } from './format.js';
import { zonePicture } from './zones.js';

function h(tag, attrs = {}, ...children) {
  const e = document.createElement(tag);
  for (const [k, v] of Object.entries(attrs)) {
    if (v === undefined || v === null || v === false) continue;
    if (k === 'class') e.className = v;
    else if (k.startsWith('on')) e.addEventListener(k.slice(2), v);
    else e.setAttribute(k, v === true ? '' : String(v));
  }
  for (const c of children.flat()) if (c !== null && c !== undefined) e.append(c);
  return e;
}

/** A deviation as the window shows it: micrometres, then millimetres. */
function deviation(v) {
  return [h('span', { class: 'um' }, `${um(v)} µm`), ' ', h('span', { class: 'mm' }, `(${mm(v)} mm)`)];
}

// A table of rows, each a caption (a row header) and one value per column.
function figureTable(label, columns, rows, cls = 'figures') {
  const head = columns.length
    ? h('thead', {}, h('tr', {}, h('td'), columns.map((c) => h('th', { scope: 'col' }, c))))
    : null;
  const body = h('tbody', {}, rows.map(([caption, ...values]) =>
    h('tr', {}, h('th', { scope: 'row' }, caption), values.map((v) => h('td', {}, v)))));
  return h('table', { class: cls, 'aria-label': label }, head, body);
}

// A list of results (fits, classes, measurements): a header per column.
function listTable(label, headers, rows) {
  return h('div', { class: 'scroll', role: 'region', 'aria-label': label, tabindex: '0' },
    h('table', { class: 'list' },
      h('thead', {}, h('tr', {}, headers.map((c) => h('th', { scope: 'col' }, c)))),
      h('tbody', {}, rows.map((r) => h('tr', {}, r.map((v, i) => (i === 0 ? h('th', { scope: 'row' }, v)
        : h('td', { class: typeof v === 'string' && /[a-ząćęłńóśźż]{4}/i.test(v) ? 'text' : undefined }, v))))))));
}

function notes(list, title = 'Uwagi') {
  const texts = (list || []).map((n) => (typeof n === 'string' ? n : n.text)).filter(Boolean);
  if (!texts.length) return null;
  return h('div', { class: 'notes' }, h('h4', {}, title), h('ul', {}, texts.map((t) => h('li', {}, t))));
}

function heading(text) {
  return h('h3', { class: 'card-title', tabindex: '-1' }, text);
}

function sideTitle(side, isHole) {
  return `${isHole ? 'Otwór' : 'Wałek'} ${side.class}`;
}

// --- a query: a hole, a shaft or a fit -------------------------------------

function queryCard(a, ctx) {
  const sides = [];
  if (a.hole) sides.push({ s: a.hole, hole: true, upper: a.hole.ES, lower: a.hole.EI });
  if (a.shaft) sides.push({ s: a.shaft, hole: false, upper: a.shaft.es, lower: a.shaft.ei });
  const isFit = !!a.fit || sides.length === 2;
  const name = a.hole && a.shaft ? `${a.hole.class}/${a.shaft.class}` : sides.map((x) => x.s.class).join('');
  const title = isFit ? `Pasowanie ${name}, wymiar nominalny ${a.size} mm`
    : `${sideTitle(sides[0].s, sides[0].hole)}, wymiar nominalny ${a.size} mm`;
  const both = sides.length === 2;
  const only = sides[0];
  const upperCap = both ? 'Odchyłka górna ES, es' : `Odchyłka górna ${only.hole ? 'ES' : 'es'}`;
  const lowerCap = both ? 'Odchyłka dolna EI, ei' : `Odchyłka dolna ${only.hole ? 'EI' : 'ei'}`;
  const card = [heading(title)];
  card.push(figureTable(isFit ? 'Otwór i wałek' : sideTitle(only.s, only.hole), sides.map((x) => sideTitle(x.s, x.hole)), [
    ['Tolerancja', ...sides.map((x) => `IT${grade(x.s.class)} = ${umMagnitude(toleranceMm(x.upper, x.lower))} µm`)],
    [upperCap, ...sides.map((x) => deviation(x.upper))],
    [lowerCap, ...sides.map((x) => deviation(x.lower))],
    ['Wymiar maksymalny', ...sides.map((x) => `${mm(x.s.max)} mm`)],
    ['Wymiar minimalny', ...sides.map((x) => `${mm(x.s.min)} mm`)],
  ]));
  if (a.fit) {
    const f = a.fit;
    card.push(figureTable('Luzy i wciski', [], [
      ['Wmax, największy wcisk', deviation(f.Wmax)],
      ['Wmin, najmniejszy wcisk', deviation(f.Wmin)],
      ['Wsr, średni wcisk', deviation(f.Wsr)],
      ['Lmax, największy luz', deviation(f.Lmax)],
      ['Lmin, najmniejszy luz', deviation(f.Lmin)],
      ['Lsr, średni luz', deviation(f.Lsr)],
    ], 'figures fit'));
    const kind = [h('p', { class: 'kind' }, 'Rodzaj pasowania przy tym wymiarze: ', h('strong', {}, f.kind))];
    if (f.catalogue_kind) kind.push(h('p', { class: 'kind' }, 'Wg katalogu pasowań normalnych: ', h('strong', {}, f.catalogue_kind)));
    card.push(...kind);
  }
  card.push(notes(a.notes));
  const picture = h('figure', { class: 'picture' });
  picture.append(zonePicture(a, ctx.width));
  card.push(picture);
  return card;
}

// --- ogolne ------------------------------------------------------------------

function generalCard(a) {
  const angle = a.classes.some((c) => c.text !== undefined);
  const headers = angle
    ? ['Klasa', 'Odchyłka ±', 'Odchyłka ± [°]', 'Zakres (krótsze ramię)']
    : ['Klasa', 'Odchyłka ± [mm]', 'Maks. [mm]', 'Min. [mm]', 'Zakres wymiarów'];
  const rows = a.classes.map((c) => {
    if (c.deviation === null) return [c.class, h('span', { class: 'why' }, c.why), ...(angle ? ['', ''] : ['', '', ''])];
    return angle ? [c.class, c.text, plain(c.deviation), c.range]
      : [c.class, plain(c.deviation), plain(c.max), plain(c.min), c.range];
  });
  return [heading(`Tolerancje ogólne ISO 2768-1: ${a.size} mm, ${a.kind}`),
    listTable('Tolerancje ogólne wg klas', headers, rows)];
}

// --- dobierz, klasa ------------------------------------------------------------

function fitLink(size, fit, ctx) {
  return h('a', { href: `#${encodeURIComponent(`${size} ${fit}`)}`, onclick: (e) => { e.preventDefault(); ctx.ask(`${size} ${fit}`); } }, fit);
}

function catalogueWord(c) {
  return c.preferred ? 'uprzywilejowane' : c.catalogue ? 'normalne' : '';
}

function dobierzCard(a, ctx) {
  const r = a.requirement;
  const range = `${r.min === null ? '' : um(r.min)}..${r.max === null ? '' : um(r.max)} µm`;
  const card = [heading(`Dobór pasowania: ${a.size} mm, luz ${range}`),
    h('p', {}, `${a.scope.charAt(0).toUpperCase()}${a.scope.slice(1)}. Znaleziono: ${a.found}.`)];
  const row = (c, miss) => [fitLink(a.size, c.fit, ctx), um(c.Lmin), um(c.Lmax), c.kind, catalogueWord(c),
    umMagnitude(c.hole_IT), umMagnitude(c.shaft_IT),
    ...(miss ? [um(c.miss_min), um(c.miss_max)] : [c.margin_min === null ? '–' : um(c.margin_min), c.margin_max === null ? '–' : um(c.margin_max)])];
  const headers = (miss) => ['Pasowanie', 'Lmin [µm]', 'Lmax [µm]', 'Rodzaj', 'Katalog', 'IT otworu [µm]', 'IT wałka [µm]',
    ...(miss ? ['Poza dolny [µm]', 'Poza górny [µm]'] : ['Zapas dolny [µm]', 'Zapas górny [µm]'])];
  if (a.fits.length) card.push(listTable('Znalezione pasowania', headers(false), a.fits.map((c) => row(c, false))));
  if (a.why_none) card.push(h('p', { class: 'error' }, a.why_none));
  if (a.nearest && a.nearest.length) {
    card.push(h('h4', {}, 'Najbliższe pasowania'));
    card.push(listTable('Najbliższe pasowania', headers(true), a.nearest.map((c) => row(c, true))));
  }
  card.push(notes(a.remarks, 'Uwagi'));
  return card;
}

function klasaCard(a, ctx) {
  const card = [heading(`Dobór klasy: ${a.side}, ${a.size} mm`), h('p', {}, `Znaleziono: ${a.found}.`)];
  if (a.classes.length)
    card.push(listTable('Znalezione klasy', ['Klasa', 'Odchyłka górna [µm]', 'Odchyłka dolna [µm]', 'Tolerancja [µm]',
      'Dokładnie', 'Zapas górny [µm]', 'Zapas dolny [µm]', 'Uwagi'],
    a.classes.map((c) => [fitLink(a.size, c.class, ctx), um(c.upper), um(c.lower), umMagnitude(c.IT), c.exact ? 'tak' : '',
      c.margin_upper === null ? '–' : um(c.margin_upper), c.margin_lower === null ? '–' : um(c.margin_lower),
      (c.notes || []).map((n) => n.text).join(' ')])));
  if (a.why_none) card.push(h('p', { class: 'error' }, a.why_none));
  card.push(notes(a.remarks));
  return card;
}

// --- sprawdz -------------------------------------------------------------------

function verdictCells(v) {
  if (!v) return ['–', '', '', ''];
  return [`${mm(v.value)}`, v.verdict, um(v.to_upper), um(v.to_lower)];
}

function sprawdzCard(a) {
  if (a.class !== undefined) {
    return [heading(`Sprawdzenie: ${a.class}, ${a.size} mm (${mm(a.min)}…${mm(a.max)} mm)`),
      listTable('Zmierzone wymiary', ['Wymiar [mm]', 'Wynik', 'Do górnej [µm]', 'Do dolnej [µm]', 'Wykorzystanie [%]'],
        a.checks.map((c) => [...verdictCells(c), plain(c.share)])),
      notes(a.notes)];
  }
  return [heading(`Sprawdzenie: pasowanie ${a.fit}, ${a.size} mm (luz ${um(a.Lmin)}…${um(a.Lmax)} µm, ${a.kind})`),
    listTable('Zmierzone pary', ['Otwór [mm]', 'Wynik otworu', 'Do górnej [µm]', 'Do dolnej [µm]',
      'Wałek [mm]', 'Wynik wałka', 'Do górnej [µm]', 'Do dolnej [µm]', 'Luz/wcisk [µm]', 'W granicach pasowania'],
    a.checks.map((c) => [...verdictCells(c.hole), ...verdictCells(c.shaft),
      c.clearance === null ? '–' : um(c.clearance), c.clearance_in_fit === null ? '–' : c.clearance_in_fit ? 'tak' : 'nie'])),
    notes(a.notes)];
}

// --- wcisk, temperatura, dobierz-wcisk -------------------------------------------

// Captions of the press-fit figures, by their JSON path.
const CAPTIONS = {
  'fit': 'Pasowanie',
  'interference.min': 'Wcisk najmniejszy [µm]', 'interference.max': 'Wcisk największy [µm]',
  'interference.needed': 'Wcisk potrzebny [µm]', 'interference.allowed': 'Wcisk dopuszczalny [µm]',
  'effective.min': 'Wcisk skuteczny najmniejszy [µm]', 'effective.max': 'Wcisk skuteczny największy [µm]',
  'smoothing': 'Wygładzenie [µm]', 'smoothing_rule': 'Wygładzenie według',
  'pressure.min': 'Docisk najmniejszy [MPa]', 'pressure.max': 'Docisk największy [MPa]',
  'torque': 'Moment przenoszony [N·m]', 'axial_force': 'Siła osiowa przenoszona [N]',
  'press_in_force': 'Siła wciskania [N]',
  'hub.sigma_t': 'Piasta: naprężenie obwodowe [MPa]', 'hub.sigma_r': 'Piasta: naprężenie promieniowe [MPa]',
  'hub.equivalent': 'Piasta: naprężenie zastępcze [MPa]', 'hub.safety': 'Piasta: bezpieczeństwo',
  'shaft.sigma_t': 'Wałek: naprężenie obwodowe [MPa]', 'shaft.sigma_r': 'Wałek: naprężenie promieniowe [MPa]',
  'shaft.equivalent': 'Wałek: naprężenie zastępcze [MPa]', 'shaft.safety': 'Wałek: bezpieczeństwo',
  'joining.hub_temperature': 'Temperatura nagrzania piasty [°C]',
  'joining.shaft_temperature': 'Temperatura oziębienia wałka [°C]',
  'joining.clearance': 'Luz montażowy [µm]', 'slip_safety': 'Bezpieczeństwo na poślizg',
  'operating.hub_temperature': 'Praca: temperatura piasty [°C]', 'operating.shaft_temperature': 'Praca: temperatura wałka [°C]',
  'operating.interference.min': 'Praca: wcisk najmniejszy [µm]', 'operating.interference.max': 'Praca: wcisk największy [µm]',
  'operating.pressure.min': 'Praca: docisk najmniejszy [MPa]', 'operating.pressure.max': 'Praca: docisk największy [MPa]',
  'operating.torque': 'Praca: moment przenoszony [N·m]',
  'operating': 'W temperaturze pracy',
  'materials.hub': 'Materiał piasty', 'materials.shaft': 'Materiał wałka', 'materials.hole': 'Materiał otworu',
  'temperature.hole': 'Temperatura otworu [°C]', 'temperature.shaft': 'Temperatura wałka [°C]',
  'Lmax': 'Lmax, największy luz [µm]', 'Lmin': 'Lmin, najmniejszy luz [µm]', 'Lsr': 'Lsr, średni luz [µm]',
  'Wmax': 'Wmax, największy wcisk [µm]', 'Wmin': 'Wmin, najmniejszy wcisk [µm]', 'Wsr': 'Wsr, średni wcisk [µm]',
  'kind': 'Rodzaj pasowania',
};
// The JSON's millimetre figures among them, shown in µm as their captions say.
const MILLIMETRES = /^(interference|effective|smoothing$|joining\.clearance|operating\.interference|[LW](max|min|sr)$)/;

function flatRows(obj, prefix = '') {
  const rows = [];
  for (const [k, v] of Object.entries(obj)) {
    const path = prefix + k;
    if (['size', 'notes', 'kind_changes', 'fits', 'why_none'].includes(path)) continue;
    if (v !== null && typeof v === 'object' && !Array.isArray(v)) { rows.push(...flatRows(v, `${path}.`)); continue; }
    const value = typeof v === 'number' && MILLIMETRES.test(path) ? um(v) : plain(v);
    rows.push([CAPTIONS[path] || path, value]);
  }
  return rows;
}

function pressCard(a, title, ctx) {
  const card = [heading(title), figureTable(title, [], flatRows(a))];
  if (a.kind_changes && a.kind_changes.length)
    card.push(listTable('Zmiany rodzaju pasowania', ['Temperatura [°C]', 'Powyżej', 'Poniżej'],
      a.kind_changes.map((k) => [plain(k.temperature), k.above, k.below])));
  if (Array.isArray(a.fits)) {
    if (a.fits.length)
      card.push(listTable('Pasowania, które przeniosą obciążenie',
        ['Pasowanie', 'Wmin [µm]', 'Wmax [µm]', 'Docisk min [MPa]', 'Docisk max [MPa]', 'Moment [N·m]',
          'Bezpieczeństwo na poślizg', 'Bezpieczeństwo piasty', 'Bezpieczeństwo wałka', 'Katalog'],
        a.fits.map((c) => [fitLink(a.size, c.fit, ctx), um(c.Wmin), um(c.Wmax), plain(c.pressure.min), plain(c.pressure.max),
          plain(c.torque), plain(c.slip_safety), plain(c.hub_safety), plain(c.shaft_safety), catalogueWord(c)])));
    if (a.why_none) card.push(h('p', { class: 'error' }, a.why_none));
  }
  card.push(notes(a.notes));
  return card;
}

// --- katalog ---------------------------------------------------------------------

function katalogCard(a, ctx) {
  return [heading(`Pasowania normalne w układzie stałego ${a.basis === 'otwor' ? 'otworu' : 'wałka'}`),
    listTable('Pasowania normalne', ['Pasowanie', 'Rodzaj', 'Uprzywilejowane'],
      a.fits.map((f) => [f.fit, f.kind, f.preferred ? 'tak' : '']))];
}

/** The card's contents for `answer` (the parsed JSON); `ctx.ask(line)` answers a line. */
export function renderAnswer(answer, ctx) {
  if (answer.status !== undefined && answer.error !== undefined)
    return [h('p', { class: 'error', role: 'alert' }, answer.error)];
  if (answer.requirement) return dobierzCard(answer, ctx);
  if (answer.side !== undefined && answer.classes) return klasaCard(answer, ctx);
  if (answer.classes) return generalCard(answer);
  if (answer.checks) return sprawdzCard(answer);
  if (answer.basis !== undefined && answer.fits) return katalogCard(answer, ctx);
  if (answer.smoothing !== undefined) return pressCard(answer, `Połączenie wciskowe: ${answer.size} mm${answer.fit ? `, ${answer.fit}` : ''}`, ctx);
  if (answer.kind_changes) return pressCard(answer, `Pasowanie ${answer.fit} w temperaturze pracy, ${answer.size} mm`, ctx);
  if (answer.interference && Array.isArray(answer.fits)) return pressCard(answer, `Dobór wcisku: ${answer.size} mm`, ctx);
  if (answer.hole || answer.shaft) return queryCard(answer, ctx);
  return [h('pre', {}, JSON.stringify(answer, null, 1))];
}

export { h };
