#pragma once
// The installer's command-line switches: the unattended configuration file, the run mode, the UI type,
// target folders, credentials and the installed build to change.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/diagnostics/Exception.h"
#include "wizard/state/InstallationData.h"

namespace quenor::wizard {

// "Product not found.": a mode other than install found no installed build (exit code 2).
class EProductNotFound : public rt::Exception {
 public:
  EProductNotFound() : rt::Exception("Product not found.") {}
};

// The command line with every value replaced by asterisks but those of the known switches that carry no
// secret ("-UI:", "-Programs:", ...): the values of "-Password:" and "-SessionID:", of any switch the
// installer does not know however spelt ("-Pasword:", "/Password:", "-Password="), and every argument that
// is no switch, which may be the value of the one before it ("-Password secret").
std::string MaskCommandLine(std::string_view CommandLine);

// The configuration file beside the program ("<program>.cfg"), empty for the removal's copy ("-SelfRemove"):
// that copy runs in a folder of its own in Temp, where a configuration could only have been put by another
// program.
std::string ConfigurationBesideProgram(const std::vector<std::string>& Arguments);

// Applies the switches (Arguments without the program name) to Data; CommandLine is what is logged.
// Raises "Wrong UI type value: ..." and the configuration reader's errors; EProductNotFound (with the
// exit code set to 2) when a mode other than install finds no installed build.
void ProcessCommandLine(TInstallationData& Data, const std::vector<std::string>& Arguments,
                        std::string_view CommandLine);

}  // namespace quenor::wizard
