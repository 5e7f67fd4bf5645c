# SPDX-License-Identifier: GPL-3.0-or-later
"""The page in a real headless Chromium against galvora-cli.

Types lines and reads back the figures the page shows, against the JSON
galvora-cli --json writes for the same words; opens a #… link; looks a fit
up by keyboard alone; reads the accessibility tree for the captions; checks
a phone's width for horizontal scrolling; walks the queries with Back;
copies a table and compares it with galvora-cli --tsv --przecinek; and
reloads with the server stopped, which the service worker must answer.

Run: /usr/bin/python3 page_test.py SITE_FOLDER GALVORA_CLI [PageTest.test_name ...]
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts'))
from web_server import BackgroundServer  # noqa: E402

from selenium import webdriver  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

SITE = None
CLI = None
WAIT = 10


def cli(*args):
    """galvora-cli's output for the words, whatever its exit status."""
    done = subprocess.run([CLI, *args], capture_output=True, text=True, cwd=os.path.dirname(CLI))
    return done.stdout


def cli_json(line):
    return json.loads(cli('--json', *line.split()))


def number(text):
    """A figure as the page writes it ("−0.009", "+25") read back as a number."""
    match = re.search(r'[+\u2212-]?\d+(?:\.\d+)?', text)
    assert match, f'no number in {text!r}'
    return float(match.group(0).replace('\u2212', '-'))


def start_browser(width=1280, height=900):
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    for flag in ('--headless=new', '--no-sandbox', '--disable-dev-shm-usage',
                 f'--window-size={width},{height}', '--lang=pl'):
        options.add_argument(flag)
    options.add_argument(f'--user-data-dir={tempfile.mkdtemp(prefix="galvora-chromium-")}')
    return webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = BackgroundServer(SITE)
        cls.driver = start_browser()
        cls.driver.get(cls.server.url)
        cls.wait_for(lambda d: d.find_element(By.CSS_SELECTOR, '#answer .hint'))

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()

    @classmethod
    def wait_for(cls, condition, driver=None):
        return WebDriverWait(driver or cls.driver, WAIT).until(condition)

    def card_for(self, line, driver=None):
        """The answer's card once it shows `line`."""
        label = f'Odpowiedź na „{line}”'
        return self.wait_for(lambda d: d.find_element(By.CSS_SELECTOR, f'article.card[aria-label="{label}"]'), driver)

    def ask(self, line):
        field = self.driver.find_element(By.ID, 'query')
        field.clear()
        field.send_keys(line + Keys.ENTER)
        return self.card_for(line)

    @staticmethod
    def row_values(card):
        """Every figure table's rows: caption -> the cells' texts."""
        rows = {}
        for tr in card.find_elements(By.CSS_SELECTOR, 'table.figures tbody tr'):
            caption = tr.find_element(By.CSS_SELECTOR, 'th').text
            rows[caption] = [td.text for td in tr.find_elements(By.CSS_SELECTOR, 'td')]
        return rows

    @staticmethod
    def list_rows(card):
        return [[c.text for c in tr.find_elements(By.CSS_SELECTOR, 'th, td')]
                for tr in card.find_elements(By.CSS_SELECTOR, 'table.list tbody tr')]

    # --- the figures against the command line ------------------------------

    def assert_deviation(self, cell, mm):
        """A deviation cell: "+25 µm (0.025 mm)", both forms the JSON's value."""
        micrometres, millimetres = re.match(r'(.+) µm\s*\((.+) mm\)', cell).groups()
        self.assertAlmostEqual(number(micrometres), mm * 1000, places=6, msg=cell)
        self.assertAlmostEqual(number(millimetres), mm, places=9, msg=cell)

    def test_query_figures_match_the_command_line(self):
        lines = {
            'a clearance fit with its catalogue word': '50 H7/g6',
            'an interference fit outside the catalogue': '50 H7/zc6',
            'a transition fit, shaft basis': '30 K7/h6',
            'a shaft with half micrometres': '25 js6',
            'a hole with a note': '1 H18',
            'a size with a decimal comma': '10,5 H7',
            'a fit written as on a drawing': '⌀50 H7/g6',
        }
        for name, line in lines.items():
            with self.subTest(name, line=line):
                expected = cli_json(line)
                card = self.ask(line)
                rows = self.row_values(card)
                sides = [(expected[k], k == 'hole') for k in ('hole', 'shaft') if k in expected]
                upper = [r for c, r in rows.items() if c.startswith('Odchyłka górna')][0]
                lower = [r for c, r in rows.items() if c.startswith('Odchyłka dolna')][0]
                for i, (side, hole) in enumerate(sides):
                    self.assert_deviation(upper[i], side['ES' if hole else 'es'])
                    self.assert_deviation(lower[i], side['EI' if hole else 'ei'])
                    self.assertAlmostEqual(number(rows['Wymiar maksymalny'][i]), side['max'], places=9)
                    self.assertAlmostEqual(number(rows['Wymiar minimalny'][i]), side['min'], places=9)
                    it = round((side['ES' if hole else 'es'] - side['EI' if hole else 'ei']) * 1000, 4)
                    self.assertAlmostEqual(number(rows['Tolerancja'][i].split('=')[1]), it, places=6)
                if 'fit' in expected:
                    for key in ('Wmax', 'Wmin', 'Wsr', 'Lmax', 'Lmin', 'Lsr'):
                        cell = [r for c, r in rows.items() if c.startswith(key + ',')][0][0]
                        self.assert_deviation(cell, expected['fit'][key])
                    self.assertIn(f'przy tym wymiarze: {expected["fit"]["kind"]}', card.text)
                    if 'catalogue_kind' in expected['fit']:
                        self.assertIn(f'Wg katalogu pasowań normalnych: {expected["fit"]["catalogue_kind"]}', card.text)
                for note in expected['notes']:
                    self.assertIn(note['text'], card.text)
                # The picture: the zones' deviations and the nominal size.
                svg = card.find_element(By.CSS_SELECTOR, 'svg.zones')
                labels = {number(t.text) for t in svg.find_elements(By.CSS_SELECTOR, 'text.dev')}
                wanted = {round(s['ES' if h else 'es'] * 1000, 4) for s, h in sides}
                wanted |= {round(s['EI' if h else 'ei'] * 1000, 4) for s, h in sides}
                self.assertEqual(labels, wanted)
                nominal = svg.find_element(By.CSS_SELECTOR, 'text.nominal').text
                self.assertAlmostEqual(number(nominal), expected['size'], places=9)
                if 'fit' in expected and len(sides) == 2:
                    self.assertIn(f'pasowanie {expected["fit"]["kind"]}', svg.find_element(By.CSS_SELECTOR, 'text.kind').text)
                    figures = [t.text for t in svg.find_elements(By.CSS_SELECTOR, 'text.figure')]
                    for name_, value in zip(figures[0::2], figures[1::2]):
                        self.assertAlmostEqual(number(value), abs(expected['fit'][name_]) * 1000, places=6)

    def test_other_lines_match_the_command_line(self):
        with self.subTest('ogolne: every class with its deviation or why not'):
            line = 'ogolne 0,5'
            expected = cli_json(line)
            rows = self.list_rows(self.ask(line))
            self.assertEqual([r[0] for r in rows], [c['class'] for c in expected['classes']])
            for row, c in zip(rows, expected['classes']):
                if c['deviation'] is None:
                    self.assertEqual(row[1], c['why'])
                else:
                    self.assertEqual(number(row[1]), c['deviation'])
                    self.assertEqual(number(row[2]), c['max'])
        with self.subTest('dobierz: the fits in the engine\'s order with their clearances'):
            line = 'dobierz 40 20..60'
            expected = cli_json(line)
            rows = self.list_rows(self.ask(line))
            self.assertEqual([r[0] for r in rows], [f['fit'] for f in expected['fits']])
            self.assertEqual(number(rows[0][1]), round(expected['fits'][0]['Lmin'] * 1000, 4))
        with self.subTest('klasa: the classes in the engine\'s order'):
            line = 'klasa 25 otwor -10..20'
            expected = cli_json(line)
            rows = self.list_rows(self.ask(line))
            self.assertEqual([r[0] for r in rows], [c['class'] for c in expected['classes']])
        with self.subTest('sprawdz: each pair\'s verdicts'):
            line = 'sprawdz 25 H7/g6 25,013:24,985 25,03:'
            expected = cli_json(line)
            rows = self.list_rows(self.ask(line))
            self.assertEqual([(r[1], r[5]) for r in rows],
                             [(c['hole']['verdict'] if c['hole'] else '', c['shaft']['verdict'] if c['shaft'] else '')
                              for c in expected['checks']])
        for name, line in {'an unknown letter': '25 Q7', 'a size out of range': '4000 H7',
                           'a malformed line': 'dobierz 40'}.items():
            with self.subTest(f'an error is the JSON\'s own text: {name}', line=line):
                error = self.ask(line).find_element(By.CSS_SELECTOR, '.error').text
                self.assertEqual(error, cli_json(line)['error'])

    def test_views_build_their_lines(self):
        self.driver.get(self.server.url)
        self.wait_for(lambda d: d.find_element(By.CSS_SELECTOR, '#answer .hint'))
        find = self.driver.find_element
        with self.subTest('the catalogue lists what katalog lists, by basis and preference'):
            find(By.CSS_SELECTOR, '[data-view="katalog"]').click()
            for basis, preferred in (('otwor', False), ('otwor', True), ('walek', False)):
                find(By.CSS_SELECTOR, f'input[name="katalog-basis"][value="{basis}"]').click()
                box = find(By.ID, 'katalog-preferred')
                if box.is_selected() != preferred:
                    box.click()
                line = f'katalog {basis}' + (' --uprzywilejowane' if preferred else '')
                wanted = [f['fit'] for f in cli_json(line)['fits']]
                self.assertTrue(wanted)
                self.wait_for(lambda d: [b.text.split()[0] for b in d.find_elements(By.CSS_SELECTOR, '#katalog-list .fit')]
                              == wanted)
        with self.subTest('choosing a fit answers it at the size given'):
            size = find(By.ID, 'katalog-size')
            size.clear()
            size.send_keys('40')
            button = find(By.CSS_SELECTOR, '#katalog-list .fit')
            fit = button.text.split()[0]
            button.click()
            self.card_for(f'40 {fit}')
        with self.subTest('Dobór: measured parts pasted as columns, a header row passed over'):
            find(By.CSS_SELECTOR, '[data-view="dobor"]').click()
            find(By.ID, 'sprawdz-class').clear()
            find(By.ID, 'sprawdz-class').send_keys('H7/g6')
            values = find(By.ID, 'sprawdz-values')
            values.clear()
            self.driver.execute_script('arguments[0].value = arguments[1]', values,
                                       'otwór\twałek\n25,013\t24,985\n25,03\t\n\t24,99\n')
            find(By.CSS_SELECTOR, '#sprawdz-form button[type="submit"]').click()
            self.card_for('sprawdz 25 H7/g6 25,013:24,985 25,03: :24,99')
        with self.subTest('Dobór: the requirement\'s line'):
            find(By.CSS_SELECTOR, '#dobierz-form button[type="submit"]').click()
            self.card_for('dobierz 40 20..60')
            find(By.CSS_SELECTOR, '#klasa-form button[type="submit"]').click()
            self.card_for('klasa 25 otwor 0..21')

    # --- the address, Back, the keyboard --------------------------------------

    def test_link_opens_with_its_answer(self):
        for n, line in enumerate(('50 H7/g6', 'Ø25 H7', 'ogolne 30 --kat')):
            with self.subTest(line=line):
                # A new document each time, not a jump within the one on show.
                self.driver.get(f'{self.server.url}?link{n}#' + urllib.parse.quote(line, safe='/'))
                card = self.card_for(line)
                self.assertEqual(self.driver.find_element(By.ID, 'query').get_attribute('value'), line)
                self.assertTrue(card.text)
                mark = self.driver.execute_script(
                    "return performance.getEntriesByName('galvora-first-answer').length")
                self.assertEqual(mark, 1)

    def test_back_walks_the_queries(self):
        self.driver.get(self.server.url)
        self.wait_for(lambda d: d.find_element(By.CSS_SELECTOR, '#answer .hint'))
        lines = ['25 H7', '50 H7/g6', 'ogolne 100 m']
        for line in lines:
            self.ask(line)
        self.assertEqual(urllib.parse.unquote(self.driver.execute_script('return location.hash')), '#ogolne 100 m')
        for line in reversed(lines[:-1]):
            self.driver.back()
            self.card_for(line)
            self.assertEqual(self.driver.find_element(By.ID, 'query').get_attribute('value'), line)
        self.driver.forward()
        self.card_for('50 H7/g6')
        self.driver.back()
        self.card_for('25 H7')
        self.driver.back()  # the page as it was opened, before any query
        self.wait_for(lambda d: d.find_element(By.CSS_SELECTOR, '#answer .hint'))
        self.assertEqual(self.driver.find_element(By.ID, 'query').get_attribute('value'), '')

    def active(self):
        return self.driver.execute_script(
            'const e = document.activeElement; return [e.id, e.tagName, e.textContent.trim().slice(0, 40),'
            ' getComputedStyle(e).outlineStyle]')

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def replace_text(self, text):
        """Ctrl+A in the focused field, then `text` and Enter."""
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys('a').key_up(Keys.CONTROL).perform()
        self.keys(text, Keys.ENTER)

    def test_keyboard_alone(self):
        self.driver.get(self.server.url)
        self.wait_for(lambda d: d.find_element(By.CSS_SELECTOR, '#answer .hint'))
        with self.subTest('Tab reaches the query field first, with a visible focus'):
            self.keys(Keys.TAB)
            element_id, _, _, outline = self.active()
            self.assertEqual(element_id, 'query')
            self.assertNotEqual(outline, 'none')
        with self.subTest('Enter answers; Up recalls the line before'):
            self.keys('25 H7', Keys.ENTER)
            self.card_for('25 H7')
            self.replace_text('50 H7/g6')
            self.card_for('50 H7/g6')
            self.keys(Keys.ARROW_UP)
            self.assertEqual(self.driver.find_element(By.ID, 'query').get_attribute('value'), '50 H7/g6')
            self.keys(Keys.ARROW_UP)
            self.assertEqual(self.driver.find_element(By.ID, 'query').get_attribute('value'), '25 H7')
            self.keys(Keys.ENTER)
            self.card_for('25 H7')
        with self.subTest('a view opened and answered by keys; Tab goes round without a trap'):
            seen = []
            for _ in range(60):
                self.keys(Keys.TAB)
                seen.append(self.active())
                if seen[-1][2] == 'Tolerancje ogólne':
                    break
            self.keys(Keys.ENTER)
            self.keys(Keys.TAB)
            self.assertEqual(self.active()[0], 'ogolne-size')
            self.replace_text('4')
            self.card_for('ogolne 4 m')
            ids = []
            for _ in range(40):
                self.keys(Keys.TAB)
                element_id, tag, _, outline = self.active()
                ids.append(element_id)
                if tag != 'BODY':
                    self.assertNotEqual(outline, 'none', self.active())
            self.assertIn('copy', ids)
            self.assertIn('query', ids, 'Tab never came back round to the query field')

    # --- screen readers, a phone ---------------------------------------------

    def test_accessibility_tree_names_every_figure(self):
        self.ask('50 H7/g6')
        nodes = self.driver.execute_cdp_cmd('Accessibility.getFullAXTree', {})['nodes']
        named = {(n.get('role', {}).get('value'), n.get('name', {}).get('value')) for n in nodes}
        for caption in ('Tolerancja', 'Odchyłka górna ES, es', 'Odchyłka dolna EI, ei', 'Wymiar maksymalny',
                        'Wymiar minimalny', 'Wmax, największy wcisk', 'Wmin, najmniejszy wcisk', 'Wsr, średni wcisk',
                        'Lmax, największy luz', 'Lmin, najmniejszy luz', 'Lsr, średni luz'):
            with self.subTest(caption=caption):
                self.assertIn(('rowheader', caption), named)
        for column in ('Otwór H7', 'Wałek g6'):
            self.assertIn(('columnheader', column), named)
        self.assertIn(('image', 'Wykres pól tolerancji'), named)
        image = [n for n in nodes if n.get('name', {}).get('value') == 'Wykres pól tolerancji'][0]
        self.assertIn('Otwór H7: pole tolerancji od 0 do +25 µm', json.dumps(image, ensure_ascii=False))
        live = self.driver.find_element(By.ID, 'answer').get_attribute('aria-live')
        self.assertEqual(live, 'polite')
        self.assertEqual(self.driver.find_element(By.TAG_NAME, 'html').get_attribute('lang'), 'pl')

    def test_phone_width_has_no_horizontal_scroll(self):
        self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride',
                                    {'width': 360, 'height': 760, 'deviceScaleFactor': 2, 'mobile': True})
        try:
            for view, line in (('zapytanie', '50 H7/g6'), ('dobor', 'dobierz 40 20..60'),
                               ('ogolne', 'ogolne 30 --kat'), ('katalog', '25 H7/h6'),
                               ('zapytanie', 'sprawdz 25 H7/g6 25,013:24,985'),
                               ('zapytanie', 'wcisk 50 H7/s6 --dlugosc 40 --piasta 90 --moment 600')):
                with self.subTest(view=view, line=line):
                    self.driver.find_element(By.CSS_SELECTOR, f'[data-view="{view}"]').click()
                    self.ask(line)
                    width, inner = self.driver.execute_script(
                        'return [document.documentElement.scrollWidth, innerWidth]')
                    self.assertEqual(inner, 360)
                    self.assertLessEqual(width, inner)
        finally:
            self.driver.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})

    # --- copy, offline ------------------------------------------------------------

    def test_copy_is_the_command_lines_table(self):
        self.driver.execute_cdp_cmd('Browser.grantPermissions', {
            'origin': self.server.url.rstrip('/'), 'permissions': ['clipboardReadWrite', 'clipboardSanitizedWrite']})
        for line in ('50 H7/g6', 'ogolne 100'):
            with self.subTest(line=line):
                self.ask(line)
                self.driver.find_element(By.ID, 'copy').click()
                state = self.wait_for(lambda d: d.find_element(By.ID, 'copy-state').text and d.find_element(By.ID, 'copy-state'))
                self.assertIn('Skopiowano', state.text)
                self.assertTrue(state.is_displayed())
                copied = self.driver.execute_async_script(
                    'const done = arguments[0]; navigator.clipboard.readText().then(done, (e) => done("ERR " + e));')
                self.assertEqual(copied, cli('--tsv', '--przecinek', *line.split()))

    def test_offline_reload_still_answers(self):
        server = BackgroundServer(SITE)
        try:
            self.driver.get(server.url)
            self.driver.execute_async_script(
                'const done = arguments[0]; navigator.serviceWorker.ready.then(() => done(true));')
            self.driver.get(server.url + '#' + urllib.parse.quote('25 H7', safe='/'))
            self.card_for('25 H7')
            self.assertTrue(self.driver.execute_script('return !!navigator.serviceWorker.controller'))
        finally:
            server.stop()
        self.driver.refresh()
        card = self.card_for('25 H7')
        self.assertIn('Otwór H7, wymiar nominalny 25 mm', card.text)
        self.ask('50 H7/g6')

    def test_new_build_replaces_the_offline_cache(self):
        # A copy of the site whose version the test can change, as a new build does.
        with tempfile.TemporaryDirectory() as folder:
            site = os.path.join(folder, 'site')
            shutil.copytree(SITE, site)
            server = BackgroundServer(site)
            caches = ('const done = arguments[0];'
                      ' navigator.serviceWorker.ready.then(() => caches.keys()).then(done);')
            try:
                self.driver.get(server.url)
                before = self.driver.execute_async_script(caches)
                self.assertEqual(len(before), 1)
                with open(os.path.join(site, 'sw-version.js'), 'w', encoding='utf-8') as f:
                    f.write("self.GALVORA_SITE_VERSION = 'new-build';\n")
                self.driver.refresh()
                self.wait_for(lambda d: d.execute_async_script(caches) == ['galvora-new-build'])
            finally:
                server.stop()


if __name__ == '__main__':
    SITE, CLI = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=[sys.argv[0], '-v', *sys.argv[3:]], verbosity=2)
