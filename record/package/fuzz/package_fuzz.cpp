// libFuzzer target over the resource package loader: the bytes are opened as a package and every
// file it lists is copied out by name; a package that opened is encoded again and must decode.
// RecordError is the loader's answer to a damaged package and no finding. Nothing is written to
// disk. Run it with ./dev fuzz package.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings.h"
#include "record/package/package_format.h"
#include "record/package/resource_package.h"
#include "record/record_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<qz::tZipRecord> zip;
  try {
    qz::LoadPackageFromBytes(bytes, "fuzz.pkg", zip);
  } catch (const qz::RecordError&) {
    return 0;
  }
  std::string file;
  for (const std::string& line : zip->getFileList()) (void)zip->LoadFileFromPackage(line.substr(0, line.find('|')), file);
  // A package that opened decodes within the same limit, and its files encode and decode again.
  const qz::PackageContent content = qz::DecodePackage(bytes, qz::settings::PackageDataLimit());
  std::vector<qz::TSingleRecord> files;
  for (const qz::PackedFile& packed : content.files)
    files.push_back({packed.name, content.data.substr(packed.offset, packed.size)});
  (void)qz::DecodePackage(qz::EncodePackage(files, content.version, content.macString), qz::kMaxPackageData);
  return 0;
}
