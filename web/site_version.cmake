# Writes sw-version.js into the built site: a digest of every file the site
# serves, so that the service worker's cache gets a new name whenever any of
# them changes, and a browser that has the page fetches the new version.
# Run as cmake -DSITE=<folder> -P site_version.cmake.
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw-version.js)
list(SORT files)
set(all "")
foreach(f IN LISTS files)
  file(SHA256 ${SITE}/${f} digest)
  string(APPEND all "${f} ${digest}\n")
endforeach()
string(SHA256 version "${all}")
string(SUBSTRING ${version} 0 16 version)
file(WRITE ${SITE}/sw-version.js "self.GALVORA_SITE_VERSION = '${version}';\n")
