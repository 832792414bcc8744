// The primitives both modules export, each defined with its declaration in
// runtime/contract/gfxrt.h (a definition that differs from it does not
// compile). The main frame runs on the module's eventLoop(); what depends on
// the window or the clock goes through platform().
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "runtime/common/EventLoop.h"
#include "runtime/common/Export.h"
#include "runtime/common/FontFiles.h"
#include "runtime/common/Platform.h"
#include "runtime/common/Runtime.h"
#include "runtime/common/TextField.h"
#include "runtime/common/Utf8.h"
#include "runtime/contract/gfxrt.h"

using gfxrt::DrawList;
using gfxrt::MainFrame;
using gfxrt::Node;
using gfxrt::NodeKind;
using gfxrt::NodeRegistry;
using gfxrt::Runtime;
using gfxrt::Stage;
using gfxrt::TextField;

namespace {

// Builds with checks (without NDEBUG) look every handle up before using it.
#ifdef NDEBUG
constexpr bool checkHandles = false;
#else
constexpr bool checkHandles = true;
#endif

// A handle no primitive may use: the program has a fault that would
// otherwise corrupt memory or act on the wrong object, so the process ends
// here, saying where.
[[noreturn]] void refuse(const char* primitive, const void* handle, const char* what) {
    // snprintf cuts the text short rather than writing past the 32 bytes.
    char address[32];
    std::snprintf(address, sizeof address, "%p", handle);
    Runtime::instance().log(std::string(primitive) + ": " + what + " (handle " + address + ")");
    // abort ends the process at once, without unwinding, so no further handler code or destructor
    // runs after a refused handle.
    std::abort();
}

// The object behind each kind of handle; null for a null handle. A handle
// of the wrong kind gives null as well when handles are not checked.
Node* node(rt_node* handle, const char* primitive) {
    Node* n = NodeRegistry::toNode(handle);
#ifndef NDEBUG
    // The registry lookup catches a node that was released or never made here; it runs only in
    // builds with checks, and other builds use the pointer as it comes.
    if (n && !Runtime::instance().nodes().holds(n)) {
        refuse(primitive, handle, "a stale or foreign display node");
    }
#else
    (void)primitive;
#endif
    return n;
}

Stage* stage(rt_node* handle, const char* primitive) {
    Node* n = node(handle, primitive);
    // A handle of the wrong kind is refused before the dynamic_cast; in unchecked builds the cast
    // turns it into null instead.
    if (checkHandles && n && n->kind() != NodeKind::Stage) {
        refuse(primitive, handle, "a display node that is not a stage");
    }
    return n ? dynamic_cast<Stage*>(n) : nullptr;
}

TextField* field(rt_text_field* handle, const char* primitive) {
    // The text field handle is turned into its node handle first, so the same registry check
    // covers it.
    Node* n = node(rt_text_field_node(handle), primitive);
    if (checkHandles && n && n->kind() != NodeKind::TextField) {
        refuse(primitive, handle, "a text field handle that is not a text field's");
    }
    return n ? dynamic_cast<TextField*>(n) : nullptr;
}

DrawList* graphics(rt_draw_list* handle, const char* primitive) {
    DrawList* list = NodeRegistry::toList(handle);
#ifndef NDEBUG
    // The list is a member of its node, so the registry is asked about the list's own address.
    if (list && !Runtime::instance().nodes().holds(list)) {
        refuse(primitive, handle, "a stale or foreign drawing list");
    }
#else
    (void)primitive;
#endif
    return list;
}

MainFrame* frame(rt_main_frame* handle, const char* primitive) {
    MainFrame* f = MainFrame::of(handle);
    // A handle kept after its main frame has ended is refused here, in the same way as a handle
    // that was never a frame.
    if (checkHandles && f && !Runtime::instance().isOpenFrame(f)) {
        refuse(primitive, handle, "a main frame that has ended, or a foreign one");
    }
    return f;
}

// The registry takes the program's reference to the new node and returns the handle the program
// uses from then on.
rt_node* hold(const std::shared_ptr<Node>& created) { return Runtime::instance().nodes().hold(created); }

void append(rt_draw_list* handle, const gfxrt::DrawCommand& command, const char* primitive) {
    // A null list drops the command, and the scene is not marked changed.
    if (DrawList* list = graphics(handle, primitive)) {
        list->append(command);
        Runtime::instance().sceneChanged();
    }
}

}  // namespace

// The primitives' names carry the double underscore of the exported symbols.
// NOLINTBEGIN(bugprone-reserved-identifier)

// Module and main frame.

GFXRT_EXPORT int rt_interface_version__0(void) { return RT_INTERFACE_VERSION; }

GFXRT_EXPORT void rt_set_loader__1(const rt_loader_callbacks* callbacks) { Runtime::instance().setLoader(callbacks); }

// A null args pointer starts no main frame.
GFXRT_EXPORT void rt_create_main_frame__MULT(const rt_main_frame_args* args) {
    if (args) {
        gfxrt::eventLoop().run(*args);
    }
}

GFXRT_EXPORT void rt_close__0(void) { gfxrt::eventLoop().close(); }

GFXRT_EXPORT void rt_window_set_title__1(const char* title) {
    // Only a running main frame has a window to name.
    if (gfxrt::eventLoop().running()) {
        // The title is made well-formed UTF-8 first, because setTitle requires that.
        gfxrt::platform().setTitle(gfxrt::wellFormedUtf8(title));
    }
}

GFXRT_EXPORT rt_node* rt_get_frame_stage__1(rt_main_frame* handle) {
    MainFrame* f = frame(handle, __func__);
    // A null frame handle gives a null stage.
    return f ? NodeRegistry::toHandle(f->stage) : nullptr;
}

// This is the platform clock, in seconds and never decreasing; nextWake is measured against the
// same clock.
GFXRT_EXPORT double rt_time_stamp__0(void) { return gfxrt::platform().now(); }

// Stage.

GFXRT_EXPORT void rt_set_stage_handler__4(rt_node* handle, const rt_stage_handler* handler, int, int) {
    if (Stage* s = stage(handle, __func__)) {
        s->setHandler(handler);
    }
}

GFXRT_EXPORT void rt_render_stage__1(rt_node* handle) {
    if (Stage* s = stage(handle, __func__)) {
        gfxrt::platform().present(*s);
    }
}

GFXRT_EXPORT void rt_stage_set_next_wake__2(rt_node* handle, double seconds) {
    // nextWake is an absolute time on the platform clock. Example: at now() = 12.5, a delay of
    // 0.25 gives 12.75; an infinite delay gives an infinite wake time.
    if (Stage* s = stage(handle, __func__)) {
        // NaN asks for nothing in particular: wake at once.
        s->nextWake = gfxrt::platform().now() + (std::isnan(seconds) ? 0.0 : seconds);
    }
}

GFXRT_EXPORT void rt_stage_set_color__2(rt_node* handle, int rgb) {
    if (Stage* s = stage(handle, __func__)) {
        // Only the low 24 bits, the red, green and blue bytes, are kept: 0x12ABCDEF is stored as
        // 0xABCDEF.
        s->color = rgb & 0xFFFFFF;
        Runtime::instance().sceneChanged();
    }
}

GFXRT_EXPORT int rt_stage_get_stage_width__1(rt_node* handle) {
    Stage* s = stage(handle, __func__);
    return s ? s->stageWidth() : 0;
}

GFXRT_EXPORT int rt_stage_get_stage_height__1(rt_node* handle) {
    Stage* s = stage(handle, __func__);
    return s ? s->stageHeight() : 0;
}

GFXRT_EXPORT void rt_stage_set_view__2(rt_node* handle, const rt_view* view) {
    Stage* s = stage(handle, __func__);
    if (!s || !view) {
        return;
    }
    // Every field must be finite and both scales must be strictly above 0; a view that fails any
    // test is logged, and the previous view stays.
    const bool usable = std::isfinite(view->scale_x) && view->scale_x > 0 && std::isfinite(view->scale_y) &&
                        view->scale_y > 0 && std::isfinite(view->x) && std::isfinite(view->y) &&
                        std::isfinite(view->width) && std::isfinite(view->height);
    if (!usable) {
        Runtime::instance().log("rt_stage_set_view: a view with a scale that is not above 0, or not a finite number");
        return;
    }
    s->view = *view;
    Runtime::instance().sceneChanged();
}

GFXRT_EXPORT int rt_stage_get_display_state__1(rt_node* handle) {
    Stage* s = stage(handle, __func__);
    return s ? s->displayState : RT_DISPLAY_NORMAL;
}

GFXRT_EXPORT void rt_stage_set_display_state__2(rt_node* handle, int state) {
    if (Stage* s = stage(handle, __func__)) {
        // Any nonzero state asks for full screen, and zero asks for normal.
        gfxrt::platform().setDisplayState(*s, state ? RT_DISPLAY_FULL_SCREEN : RT_DISPLAY_NORMAL);
        Runtime::instance().sceneChanged();
    }
}

// Display objects.

GFXRT_EXPORT rt_node* rt_create_display_object__0(void) { return hold(std::make_shared<Node>(NodeKind::Shape)); }

GFXRT_EXPORT rt_node* rt_create_display_object_container__0(void) {
    return hold(std::make_shared<gfxrt::ContainerNode>());
}

GFXRT_EXPORT void rt_release_node__1(rt_node* handle) {
    if (node(handle, __func__)) {
        // Only the program's reference goes; a node still on the tree lives on in its parent's
        // list.
        Runtime::instance().nodes().release(handle);
        Runtime::instance().sceneChanged();
    }
}

GFXRT_EXPORT int rt_display_object_get_id__1(rt_node* handle) {
    Node* n = node(handle, __func__);
    return n ? n->id() : 0;
}

// The same value to the bit: setting it changes nothing, so nothing moves.
namespace {
// Unlike ==, comparing bits treats a NaN as equal to the same NaN and keeps 0 and -0 apart. So
// setting NaN again changes nothing, while writing -0 over 0 counts as a change.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

// Every property but alpha moves or resizes the object's box. A value set
// again as it is (views placed on every update, mostly where they were)
// leaves the containers' grids alone.
#define GFXRT_NUMBER_PROPERTY(name, field, moves)                                    \
    GFXRT_EXPORT void rt_display_object_set_##name##__2(rt_node* handle, double v) { \
        if (Node* n = node(handle, __func__)) {                                      \
            if (sameBits(n->field, v)) {                                             \
                return;                                                              \
            }                                                                        \
            n->field = v;                                                            \
            Runtime::instance().sceneChanged();                                      \
            if (moves) {                                                             \
                n->geometryChanged();                                                \
            }                                                                        \
        }                                                                            \
    }                                                                                \
    GFXRT_EXPORT double rt_display_object_get_##name##__1(rt_node* handle) {         \
        Node* n = node(handle, __func__);                                            \
        return n ? n->field : 0.0;                                                   \
    }

// Each line defines a setter and a getter, for example rt_display_object_set_x__2 and
// rt_display_object_get_x__1. A change of alpha is redrawn but leaves the containers' grids alone.
GFXRT_NUMBER_PROPERTY(x, x, true)
GFXRT_NUMBER_PROPERTY(y, y, true)
GFXRT_NUMBER_PROPERTY(rotation, rotation, true)
GFXRT_NUMBER_PROPERTY(scale_x, scaleX, true)
GFXRT_NUMBER_PROPERTY(scale_y, scaleY, true)
GFXRT_NUMBER_PROPERTY(alpha, alpha, false)

#undef GFXRT_NUMBER_PROPERTY

GFXRT_EXPORT void rt_display_object_set_width__2(rt_node* handle, double v) {
    if (Node* n = node(handle, __func__)) {
        // setWidth leaves the scale alone for an empty box or a value that is not finite, yet the
        // scene is reported changed either way.
        n->setWidth(v);
        Runtime::instance().sceneChanged();
    }
}

GFXRT_EXPORT double rt_display_object_get_width__1(rt_node* handle) {
    Node* n = node(handle, __func__);
    return n ? n->width() : 0.0;
}

GFXRT_EXPORT void rt_display_object_set_height__2(rt_node* handle, double v) {
    if (Node* n = node(handle, __func__)) {
        n->setHeight(v);
        Runtime::instance().sceneChanged();
    }
}

GFXRT_EXPORT double rt_display_object_get_height__1(rt_node* handle) {
    Node* n = node(handle, __func__);
    return n ? n->height() : 0.0;
}

GFXRT_EXPORT void rt_display_object_set_visible__2(rt_node* handle, int visible) {
    if (Node* n = node(handle, __func__)) {
        n->visible = visible != 0;
        // geometryChanged is called even when the flag does not change, because hidden children
        // drop out of their parents' bounds and out of hit tests.
        n->geometryChanged();
        Runtime::instance().sceneChanged();
    }
}

GFXRT_EXPORT int rt_display_object_get_visible__1(rt_node* handle) {
    Node* n = node(handle, __func__);
    // A null handle reads as not visible.
    return n && n->visible ? 1 : 0;
}

GFXRT_EXPORT void rt_display_object_set_mouse_enabled__2(rt_node* handle, int enabled) {
    if (Node* n = node(handle, __func__)) {
        // This flag affects only hit testing and not the picture, so the scene is not marked
        // changed.
        n->mouseEnabled = enabled != 0;
    }
}

GFXRT_EXPORT void rt_display_object_global_to_local__3(rt_node* handle, double* x, double* y) {
    Node* n = node(handle, __func__);
    if (!n || !x || !y) {
        return;
    }
    // The inverse of the node-to-stage matrix maps stage coordinates into the node's own; when the
    // matrix has no inverse, x and y stay as they were.
    gfxrt::Matrix toLocal = n->globalMatrix();
    if (toLocal.invert()) {
        toLocal.transformPoint(*x, *y);
    }
}

GFXRT_EXPORT rt_draw_list* rt_display_object_get_graphics__1(rt_node* handle) {
    Node* n = node(handle, __func__);
    // The handle points at the DrawList held inside the node.
    return n ? NodeRegistry::toHandle(&n->graphics()) : nullptr;
}

GFXRT_EXPORT void rt_doc_add_child__2(rt_node* parent, rt_node* child) {
    Node* p = node(parent, __func__);
    Node* c = node(child, __func__);
    // reference gives the registry's shared_ptr, so the parent shares ownership of the child with
    // the program's handle. A refused child is logged, and the scene is still marked changed.
    if (p && c && !p->addChild(Runtime::instance().nodes().reference(c))) {
        Runtime::instance().log(
            "rt_doc_add_child: the child cannot go there (a shape, or the parent itself or its ancestor)");
    }
    Runtime::instance().sceneChanged();
}

GFXRT_EXPORT void rt_doc_remove_child__2(rt_node* parent, int index) {
    if (Node* p = node(parent, __func__)) {
        // Removing the child can destroy it when no handle still holds it.
        p->removeChildAt(index);
        Runtime::instance().sceneChanged();
    }
}

GFXRT_EXPORT void rt_doc_set_child_index__3(rt_node* parent, rt_node* child, int index) {
    Node* p = node(parent, __func__);
    Node* c = node(child, __func__);
    if (p && c) {
        // The index is clamped to the last position, and a child that is not under p changes
        // nothing.
        p->setChildIndex(c, index);
        Runtime::instance().sceneChanged();
    }
}

// Drawing.

GFXRT_EXPORT void rt_gfx_clear__1(rt_draw_list* handle) {
    if (DrawList* list = graphics(handle, __func__)) {
        list->clear();
        Runtime::instance().sceneChanged();
    }
}

GFXRT_EXPORT void rt_gfx_begin_fill__3(rt_draw_list* handle, int rgb, double alpha) {
    // Fill colors keep the low 24 bits, as the stage color does; alpha is passed on as given.
    append(handle, gfxrt::BeginFill{rgb & 0xFFFFFF, alpha}, __func__);
}

GFXRT_EXPORT void rt_gfx_end_fill__1(rt_draw_list* handle) { append(handle, gfxrt::EndFill{}, __func__); }

GFXRT_EXPORT void rt_gfx_line_style__MULT(const rt_line_style_args* args) {
    // The draw list comes inside the arguments, so args must be checked before anything else.
    if (!args) {
        return;
    }
    gfxrt::LineStyle style;
    style.thickness = args->thickness;
    style.color = args->color & 0xFFFFFF;
    style.alpha = args->alpha;
    style.pixelHinting = args->pixel_hinting != 0;
    style.scaleMode = args->scale_mode;
    style.caps = args->caps;
    style.joints = args->joints;
    style.miterLimit = args->miter_limit;
    // The list handle is checked in append, after the style has been built.
    append(args->graphics, gfxrt::SetLineStyle{style}, __func__);
}

GFXRT_EXPORT void rt_gfx_move_to__3(rt_draw_list* handle, double x, double y) {
    append(handle, gfxrt::MoveTo{x, y}, __func__);
}

GFXRT_EXPORT void rt_gfx_line_to__3(rt_draw_list* handle, double x, double y) {
    append(handle, gfxrt::LineTo{x, y}, __func__);
}

GFXRT_EXPORT void rt_gfx_draw_rect__5(rt_draw_list* handle, double x, double y, double w, double h) {
    append(handle, gfxrt::DrawRect{x, y, w, h}, __func__);
}

GFXRT_EXPORT void rt_gfx_draw_ellipse__5(rt_draw_list* handle, double x, double y, double w, double h) {
    append(handle, gfxrt::DrawEllipse{x, y, w, h}, __func__);
}

// Text.

GFXRT_EXPORT rt_text_field* rt_text_field_create__0(void) {
    // A text field's handle is its node handle under another type; field() turns it back through
    // rt_text_field_node.
    return reinterpret_cast<rt_text_field*>(hold(std::make_shared<TextField>()));
}

GFXRT_EXPORT void rt_text_field_set_def_text_format__2(rt_text_field* handle, const rt_text_format* format) {
    if (TextField* f = field(handle, __func__); f && format) {
        f->setFormat(*format);
        Runtime::instance().sceneChanged();
    }
}

GFXRT_EXPORT void rt_text_field_get_def_text_format__2(rt_text_field* handle, rt_text_format* out) {
    if (TextField* f = field(handle, __func__); f && out) {
        f->readFormat(*out);
    }
}

GFXRT_EXPORT void rt_text_field_set_text__2(rt_text_field* handle, const char* text) {
    if (TextField* f = field(handle, __func__)) {
        f->setText(text);
        Runtime::instance().sceneChanged();
    }
}

GFXRT_EXPORT const char* rt_text_field_get_text__1(rt_text_field* handle) {
    TextField* f = field(handle, __func__);
    // A null handle gives an empty string, never null.
    return f ? f->text().c_str() : "";
}

GFXRT_EXPORT void rt_text_field_set_selectable__2(rt_text_field* handle, int selectable) {
    if (TextField* f = field(handle, __func__)) {
        // Selectability does not change the picture, so no scene change is reported.
        f->selectable = selectable != 0;
    }
}

GFXRT_EXPORT void rt_text_field_set_type__2(rt_text_field* handle, int isInput) {
    if (TextField* f = field(handle, __func__)) {
        f->isInput = isInput != 0;
        Runtime::instance().sceneChanged();
    }
}

// Fonts and files.

GFXRT_EXPORT int freetype_import_font__2(const rt_bytes* file, rt_font_info* out) {
    if (!file || !out) {
        return 0;
    }
    // describe fills out from the bytes; the result is 1 when they read as a font and 0 otherwise.
    return gfxrt::fontFiles().describe(file->data, file->size, *out) ? 1 : 0;
}

GFXRT_EXPORT void rt_font_register_font__2(const char* family, const rt_bytes* file) {
    if (!family || !file) {
        return;
    }
    // A file that cannot be read is logged together with the family's name.
    if (!gfxrt::fontFiles().add(family, file->data, file->size)) {
        Runtime::instance().log(std::string("could not read the font file for ") + family);
    }
    Runtime::instance().sceneChanged();
}

GFXRT_EXPORT int rt_byte_array_read_file__2(const char* path, rt_bytes* out) {
    if (!path || !out) {
        return 0;
    }
    // out is emptied first, so any failure leaves it with no data and a size of 0.
    out->data = nullptr;
    out->size = 0;
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        return 0;
    }
    unsigned char* data = nullptr;
    std::size_t size = 0;
    std::size_t capacity = 0;
    bool ok = true;
    for (;;) {
        if (size == capacity) {
            // The buffer starts at 65536 bytes and doubles each time it fills: 65536, 131072,
            // 262144, and so on.
            capacity = capacity ? capacity * 2 : 65536;
            // When realloc fails, the old block stays allocated in data and is freed below,
            // because ok is false.
            auto* grown = static_cast<unsigned char*>(std::realloc(data, capacity));
            if (!grown) {
                ok = false;
                break;
            }
            data = grown;
        }
        const std::size_t got = std::fread(data + size, 1, capacity - size, file);
        size += got;
        // A read of 0 bytes means either end of file or an error, and ferror tells the two apart.
        if (got == 0) {
            ok = !std::ferror(file);
            break;
        }
    }
    std::fclose(file);
    // On failure, every byte read so far is freed and out stays empty.
    if (!ok) {
        std::free(data);
        return 0;
    }
    // The caller owns the buffer and returns it through rt_buffer_free__1, whose free matches this
    // realloc. An empty file still gives an allocated buffer, with a size of 0.
    out->data = data;
    out->size = size;
    return 1;
}

GFXRT_EXPORT void rt_buffer_free__1(const rt_bytes* bytes) {
    if (bytes) {
        // The const_cast is needed because rt_bytes holds a const pointer; free does nothing for
        // null data.
        std::free(const_cast<unsigned char*>(bytes->data));
    }
}

// NOLINTEND(bugprone-reserved-identifier)
