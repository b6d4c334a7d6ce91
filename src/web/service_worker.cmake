# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the page's service worker from TEMPLATE into OUTPUT, its cache named after the first
# 16 hex digits of the SHA-256 of the page's FILES (a ;-list), so each build's cache is its own.
#   cmake -DTEMPLATE=TEMPLATE -DOUTPUT=OUTPUT -DFILES=a;b -P service_worker.cmake
set(hashes "")
foreach(file IN LISTS FILES)
  file(SHA256 ${file} hash)
  string(APPEND hashes ${hash})
endforeach()
string(SHA256 hash "${hashes}")
string(SUBSTRING ${hash} 0 16 VERDURE_PAGE_HASH)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
