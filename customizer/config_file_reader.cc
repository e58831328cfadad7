// Placeholder until the configuration file reader lands.
#include "customizer/config_file_reader.h"

namespace customizer {

ConfigReadResult read_config_file(std::string_view name, ConfigReadMode, ConfigBlock&) {
  ConfigReadResult result;
  result.config_path = std::string(name);
  return result;
}

}  // namespace customizer
