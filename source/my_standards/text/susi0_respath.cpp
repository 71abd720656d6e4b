/*
 * Maps bare file names to paths in the module's res folder and loads bitmaps from there, refusing
 * names with separators or ".." before any path is built.
 */
#include "my_standards/text/susi0_respath.h"

#include "hostsdk/hs_resource.h"

Bool res_file_path(const String& file, Filename& path) {
  LONG at = 0;
  if (!file.Content() || file.FindFirst("/", &at) || file.FindFirst("\\", &at) || file.FindFirst("..", &at)) {
    return FALSE;
  }
  path = GeGetPluginPath() + Filename("res") + Filename(file);
  return TRUE;
}

LONG init_bitmap_from_res(BaseBitmap* bmp, const String& file) {
  Filename path;
  if (!bmp || !res_file_path(file, path)) return BITMAP_MISSING;
  return bmp->Init(path);
}
