/*
 * Opens libcurl at run time, on the first call of Curl(), and hands out its functions as a table
 * of pointers. Load opens the library, lets Bind look up each function and then initialises
 * libcurl. The outcome stays in one TLoadedCurl for the life of the process: either a library with
 * a full table, or no library and the reason. A failed load is therefore kept too, and later calls
 * of Curl() throw the same error without another attempt.
 */
#include "webservices/http/CurlLibrary.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/system/DynamicLibrary.h"

namespace ws {

namespace {

constexpr const char* kLibraryName = "libcurl.so.4";

struct TLoadedCurl {
  std::unique_ptr<win::DynamicLibrary> library;
  TCurlLibrary functions{};
  std::string error;
};

// Only the first name not found is kept, so the error text names a single function even when
// several are absent.
template <typename Function>
void Bind(const win::DynamicLibrary& Library, Function*& Target, const char* Name, std::string& Missing) {
  Target = Library.Get<Function>(Name);
  if (!Target && Missing.empty()) Missing = Name;
}

TLoadedCurl Load() {
  TLoadedCurl loaded;
  loaded.library = win::DynamicLibrary::Load(kLibraryName);
  if (!loaded.library) {
    loaded.error = win::LibraryErrorText();
    return loaded;
  }
  auto& f = loaded.functions;
  const auto& lib = *loaded.library;
  std::string missing;
  Bind(lib, f.easy_init, "curl_easy_init", missing);
  Bind(lib, f.easy_setopt, "curl_easy_setopt", missing);
  Bind(lib, f.easy_getinfo, "curl_easy_getinfo", missing);
  Bind(lib, f.easy_pause, "curl_easy_pause", missing);
  Bind(lib, f.easy_cleanup, "curl_easy_cleanup", missing);
  Bind(lib, f.multi_init, "curl_multi_init", missing);
  Bind(lib, f.multi_add_handle, "curl_multi_add_handle", missing);
  Bind(lib, f.multi_remove_handle, "curl_multi_remove_handle", missing);
  Bind(lib, f.multi_perform, "curl_multi_perform", missing);
  Bind(lib, f.multi_poll, "curl_multi_poll", missing);
  Bind(lib, f.multi_info_read, "curl_multi_info_read", missing);
  Bind(lib, f.multi_cleanup, "curl_multi_cleanup", missing);
  Bind(lib, f.slist_append, "curl_slist_append", missing);
  Bind(lib, f.slist_free_all, "curl_slist_free_all", missing);
  Bind(lib, f.url, "curl_url", missing);
  Bind(lib, f.url_set, "curl_url_set", missing);
  Bind(lib, f.url_get, "curl_url_get", missing);
  Bind(lib, f.url_cleanup, "curl_url_cleanup", missing);
  Bind(lib, f.free, "curl_free", missing);
  Bind(lib, f.getdate, "curl_getdate", missing);
  // Needed only once, below, so it stays out of the shared table.
  decltype(&::curl_global_init) globalInit = nullptr;
  Bind(lib, globalInit, "curl_global_init", missing);
  if (!missing.empty()) {
    loaded.error = "no function " + missing;
    // Curl() takes a null library as the sign of failure. The pointers bound so far must not be
    // called after this.
    loaded.library.reset();
    return loaded;
  }
  // Runs before the table reaches a caller, as libcurl wants its global set-up done before its
  // other functions are used.
  globalInit(CURL_GLOBAL_DEFAULT);
  return loaded;
}

}  // namespace

const TCurlLibrary& Curl() {
  // Never unloaded: transfers may still run while the program ends.
  static const TLoadedCurl* const loaded = new TLoadedCurl(Load());
  if (!loaded->library) throw std::runtime_error(std::string("Cannot load ") + kLibraryName + ": " + loaded->error);
  return loaded->functions;
}

}  // namespace ws
