# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser version's first visit: what it transfers and how soon it answers.

Size: every file a first visit fetches (what the page itself asks for, as
Chromium's resource timing lists it, and what the service worker adds to its
offline cache), each compressed with gzip -9 as a static server would send
it. Speed: the time from navigation to the page's mark
'galvora-first-answer' for a #50 H7/g6 link, in headless Chromium with a
new profile each run (nothing cached, no service worker yet), then the same
link again once the service worker has the files (a later visit).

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
    cold, warm, fetched = [], [], set()
    try:
        for _ in range(runs):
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
    print(f'  first visit: median {statistics.median(cold):.0f} ms (min {min(cold):.0f}, max {max(cold):.0f});'
          ' goal: under 300 ms')
    print(f'  later visit (from the service worker): median {statistics.median(warm):.0f} ms'
          f' (min {min(warm):.0f}, max {max(warm):.0f})')


if __name__ == '__main__':
    main()
