#pragma once
// The .NET native-image generator of the machine's framework ("ngen.exe", the highest version under the
// framework folder of the asked bitness) and the payload's batch removal program, with the command lines
// they are given.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/text/TStringList.h"

namespace quenor::engine {

class TNGenHelper {
 public:
  // Raises "ngen.exe not found" when the framework folder holds no generator.
  TNGenHelper(bool IsWin64, std::string_view ExeConfig, std::string_view Plimsar, std::string_view AppBase);

  // A waited run that ends with another code than 0 raises "<program> failed with exit code <code>".
  void GenerateNativeImage(std::string_view AssemblyPath, bool Queue, std::uint32_t Priority);
  void RemoveNativeImage(std::string_view AssemblyPath);
  void ExecuteQueuedItems(bool WaitForComplete);
  void ServicePause();
  void ServiceContinue();
  void BatchRemoveNativeImages(const win::TStrings& AssemblyList);
  bool BatchRemoveAvailable() const;

  const std::string& NGenExe() const { return FNGenExe; }

 private:
  void RunProgram(const std::string& Program, const std::string& Arguments, bool Wait) const;
  void RunNGen(const std::string& Arguments, bool Wait = true) const { RunProgram(FNGenExe, Arguments, Wait); }

  std::string FNGenExe;
  std::string FExeConfig;
  std::string FPlimsar;
  std::string FAppBase;
};

}  // namespace quenor::engine
