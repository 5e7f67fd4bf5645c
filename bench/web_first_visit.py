# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser version's first visit: what it transfers and how soon it answers.

Size: every file a first visit fetches (what the page itself asks for, as
Chromium's resource timing lists it, and what the service worker adds to its
offline cache), each compressed with gzip -9 as a static server would send
it. Speed: the time from navigation to the page's mark
'galvora-first-answer' for a #50 H7/g6 link, in headless Chromium with a
new profile each run (nothing cached, no service worker yet): once in a
browser already showing a page of the same server (a 404, which caches
nothing of the site: a visitor's browser is running already), once as the
browser's very first navigation (its start-up included), then the same link
again once the service worker has the files (a later visit). The page's
marks 'galvora-module-ready' and 'galvora-engine-ready' split the first.

Not a Google Benchmark: the figure is a browser's, read through Selenium.
Run: /usr/bin/python3 bench/web_first_visit.py [SITE] [RUNS]
"""
import gzip
import os
import re
import statistics
import sys
import tempfile
import urllib.parse

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, '..', 'scripts'))
from web_server import BackgroundServer  # noqa: E402

from selenium import webdriver  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

LINK = '#' + urllib.parse.quote('50 H7/g6', safe='/')
MARK = "return performance.getEntriesByName('galvora-first-answer').map(e => e.startTime)[0]"
MARKS = ("return ['galvora-module-ready', 'galvora-engine-ready']"
         ".map(n => performance.getEntriesByName(n).map(e => e.startTime)[0])")


def browser():
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    for flag in ('--headless=new', '--no-sandbox', '--disable-dev-shm-usage', '--window-size=1280,900',
                 f'--user-data-dir={tempfile.mkdtemp(prefix="galvora-bench-")}'):
        options.add_argument(flag)
    return webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)


def first_answer_ms(driver, url):
    driver.get(url)
    return WebDriverWait(driver, 20, poll_frequency=0.02).until(lambda d: d.execute_script(MARK))


def main():
    site = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'build-web', 'site'))
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    server = BackgroundServer(site)
    first, parts, cold, warm, fetched = [], [], [], [], set()
    try:
        for _ in range(runs):
            driver = browser()
            try:
                driver.get(server.url + 'nothing-here')
                first.append(first_answer_ms(driver, server.url + LINK))
                parts.append(driver.execute_script(MARKS))
            finally:
                driver.quit()
            driver = browser()
            try:
                cold.append(first_answer_ms(driver, server.url + LINK))
                for entry in driver.execute_script(
                        "return performance.getEntriesByType('resource').map(e => e.name)"):
                    fetched.add(urllib.parse.urlparse(entry).path.lstrip('/'))
                driver.execute_async_script(
                    'const done = arguments[0]; navigator.serviceWorker.ready.then(() => done(true));')
                WebDriverWait(driver, 20).until(lambda d: d.execute_script('return !!navigator.serviceWorker.controller'))
                warm.append(first_answer_ms(driver, server.url + '?again' + LINK))
            finally:
                driver.quit()
    finally:
        server.stop()

    with open(os.path.join(site, 'sw.js'), encoding='utf-8') as f:
        cached = set(re.findall(r"'([\w.-]+\.\w+)'", f.read().split('const FILES')[1].split('];')[0]))
    page = sorted({'index.html'} | {f for f in fetched if f})
    extra = sorted(cached - set(page) - {'./'})
    total = 0
    print('First visit, each file compressed with gzip -9:')
    print(f'  {"file":<22}{"bytes":>10}{"gzip -9":>10}')
    for name in page + ['sw.js', 'sw-version.js'] + extra:
        data = open(os.path.join(site, name), 'rb').read()
        packed = len(gzip.compress(data, 9))
        total += packed
        origin = '' if name in page else ('  (service worker)' if name.startswith('sw') else '  (offline cache)')
        print(f'  {name:<22}{len(data):>10}{packed:>10}{origin}')
    print(f'  total{"":<17}{"":>10}{total:>10}  = {total / 1000:.1f} kB (goal: under 600 kB)')
    print(f'Navigation to the first answer of {urllib.parse.unquote(LINK)}, {runs} runs:')
    def spread(values):
        return f'median {statistics.median(values):.0f} ms (min {min(values):.0f}, max {max(values):.0f})'
    print(f'  first visit, browser running: {spread(first)}; goal: under 300 ms')
    print(f'    of which module compiled and started: {spread([p[0] for p in parts])},'
          f' data files read in: {spread([p[1] for p in parts])}')
    print(f'  first visit as the browser\'s first navigation: {spread(cold)}')
    print(f'  later visit (from the service worker): {spread(warm)}')


if __name__ == '__main__':
    main()
