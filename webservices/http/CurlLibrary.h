#pragma once
// libcurl, loaded by the first call that needs it. A run that never goes online (an install from a
// package folder, a removal) does not load it and the two dozen libraries it brings, whose loading took
// as long as the rest of the program's start.
#include <curl/curl.h>

namespace ws {

// libcurl's functions, each named as in the library without its "curl_" prefix.
struct TCurlLibrary {
  decltype(&::curl_easy_init) easy_init;
  decltype(&::curl_easy_setopt) easy_setopt;
  decltype(&::curl_easy_getinfo) easy_getinfo;
  decltype(&::curl_easy_pause) easy_pause;
  decltype(&::curl_easy_cleanup) easy_cleanup;
  decltype(&::curl_multi_init) multi_init;
  decltype(&::curl_multi_add_handle) multi_add_handle;
  decltype(&::curl_multi_remove_handle) multi_remove_handle;
  decltype(&::curl_multi_perform) multi_perform;
  decltype(&::curl_multi_poll) multi_poll;
  decltype(&::curl_multi_info_read) multi_info_read;
  decltype(&::curl_multi_cleanup) multi_cleanup;
  decltype(&::curl_slist_append) slist_append;
  decltype(&::curl_slist_free_all) slist_free_all;
  decltype(&::curl_url) url;
  decltype(&::curl_url_set) url_set;
  decltype(&::curl_url_get) url_get;
  decltype(&::curl_url_cleanup) url_cleanup;
  decltype(&::curl_free) free;
  decltype(&::curl_getdate) getdate;
};

// The library, loaded and initialised once for the whole process; throws std::runtime_error naming the
// library and the loader's reason when it cannot be loaded.
const TCurlLibrary& Curl();

}  // namespace ws
