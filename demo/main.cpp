// The demonstration program: what the library can do so far, shown on the console and in
// pictures written to out/.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "demo/demo_parts.h"

int main() {
  try {
    ShowDateCells();
    std::filesystem::create_directories("out");
    std::printf("\nwrote %s\n", DrawGraphicsWindow("out").c_str());
    for (const std::string& File : RunControlsForm("out")) std::printf("wrote %s\n", File.c_str());
    for (const std::string& File : RunDateEditsForm("out")) std::printf("wrote %s\n", File.c_str());
    for (const std::string& File :
         RunCountryCombosForm("out", "/usr/share/iso-codes/json/iso_3166-1.json"))
      std::printf("wrote %s\n", File.c_str());
  } catch (const std::exception& E) {
    std::fflush(stdout);
    std::fprintf(stderr, "tarvex-demo: %s\n", E.what());
    return 1;
  }
}
