/*
 * Looks up an application's path by id, then has its icon made on a blocking worker.
 */
#include "discovery/application_icon.h"

namespace quillmar::discovery {

Result<OrderedJson> application_icon(const ApplicationIconParams& params, runtime::Runtime& runtime,
                                     ApplicationCatalog& catalog, IconCache& icons) {
  const auto path = catalog.path_of(params.id);
  if (!path.ok()) return path.take_error();
  auto image = runtime.blocking([&] { return icons.icon(*path); });
  // Two results are nested: the outer one is for running the job, the inner one for the icon
  // itself.
  if (!image.ok()) return image.take_error();
  if (!image->ok()) return image->take_error();
  return OrderedJson(std::move(*image).value());
}

}  // namespace quillmar::discovery
