#include "platform/vcl/graphics/FontConfigLoad.h"

#include <fontconfig/fontconfig.h>

#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>

namespace vcl {

namespace {

// Qt's font database takes the configuration FcInit made current, so what is read here is never read
// twice, as long as Qt asks for it only after the thread is joined. Qt frees it with its database; a run
// that ended before its first font frees it here.
struct TFontConfigurationLoad {
  std::mutex lock;
  std::thread thread;
  bool loaded = false;
  // Every font conversion asks; after the first answer that costs no lock.
  std::atomic<bool> finished{false};
  ~TFontConfigurationLoad() {
    const bool unused = !finished.load(std::memory_order_acquire);
    Join();
    if (unused && loaded) FcFini();
  }
  void Join() {
    if (finished.load(std::memory_order_acquire)) return;
    std::lock_guard guard(lock);
    if (thread.joinable()) thread.join();
    finished.store(true, std::memory_order_release);
  }
};

TFontConfigurationLoad& Load() {
  static TFontConfigurationLoad load;
  return load;
}

}  // namespace

void StartFontConfigurationLoad() {
  auto& load = Load();
  std::lock_guard guard(load.lock);
  static bool started = false;
  if (started || load.finished.load(std::memory_order_acquire)) return;
  started = true;
  try {
    load.thread = std::thread([] { FcInit(); });
    load.loaded = true;
  } catch (const std::system_error&) {
    // No thread to spare: Qt reads the configuration itself when it needs it.
  }
}

void FinishFontConfigurationLoad() { Load().Join(); }

}  // namespace vcl
