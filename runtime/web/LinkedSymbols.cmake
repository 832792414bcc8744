# Writes the web module's table of exported symbols (gfxrt_linked.h) from the
# declarations of the contract: every primitive gfxrt.h declares, and the
# driver table's getter. Run as a script: -DHEADER=<gfxrt.h> -DOUTPUT=<.cpp>.
file(STRINGS ${HEADER} lines REGEX "^[a-z].*[ *](rt_[a-z0-9_]+__([0-5]|MULT)|freetype_[a-z_]+__[0-5])\\(")
set(entries "")
foreach(line ${lines})
  string(REGEX MATCH "(rt_[a-z0-9_]+__([0-5]|MULT)|freetype_[a-z_]+__[0-5])\\(" name "${line}")
  string(REPLACE "(" "" name "${name}")
  string(APPEND entries "    {\"${name}\", reinterpret_cast<rt_linked_function>(&${name})},\n")
endforeach()
file(WRITE ${OUTPUT}.new "// Written by the build from runtime/contract/gfxrt.h (runtime/web/LinkedSymbols.cmake).
#include \"runtime/contract/gfxrt.h\"
#include \"runtime/contract/gfxrt_headless.h\"
#include \"runtime/contract/gfxrt_linked.h\"

extern \"C\" const rt_linked_symbol rt_linked_symbols[] = {
${entries}    {\"rth_get_api\", reinterpret_cast<rt_linked_function>(&rth_get_api)},
    {nullptr, nullptr},
};
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
