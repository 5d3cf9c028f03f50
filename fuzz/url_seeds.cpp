// Writes the inputs of the URL test vectors as seed files for the URL fuzz target: one file per
// case, the input followed by 0xFF and the base when the case has one (the target's input form).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: url_seeds urltestdata.json OUTPUT-FOLDER\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  const auto cases = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (!cases.is_array()) {
    std::cerr << "url_seeds: " << argv[1] << " is not a JSON array\n";
    return 1;
  }
  const std::filesystem::path folder = argv[2];
  std::filesystem::create_directories(folder);
  int written = 0;
  for (const auto& entry : cases) {
    if (!entry.is_object() || !entry.contains("input")) continue;  // comments between the cases
    std::string seed = entry["input"].get<std::string>();
    if (const auto base = entry.find("base"); base != entry.end() && base->is_string()) {
      seed += '\xFF';
      seed += base->get<std::string>();
    }
    std::ofstream(folder / std::to_string(written++), std::ios::binary) << seed;
  }
  return written > 0 ? 0 : 1;
}
