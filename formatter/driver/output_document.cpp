#include "formatter/driver/output_document.h"

#include "formatter/render/prologue.h"

namespace zan {

void ensure_prologue(FormatterRun& run) {
  if (run.prologue_written) return;
  write_prologue(run.output, run.single_page, run.bounding_box, run.settings.screensize);
  run.defined_fonts.reset();
  run.defined_colours.reset();
  run.defined_colours.set(99);
  run.defined_colours.set(100);
  run.prologue_written = true;
}

}  // namespace zan
