// What the web module asks of the page it runs in (WebPage.js): the canvas
// and its drawing, the page's events, fonts, sound and frames. Each is a
// function of the page's script, linked into the program by the build.
#ifndef VYN_RUNTIME_WEB_WEBPAGE_H
#define VYN_RUNTIME_WEB_WEBPAGE_H

extern "C" {

// The canvas.
// The size of the area the game may fill, in canvas pixels.
int vyn_page_width(void);
int vyn_page_height(void);
// Starts a frame: the canvas at this size, cleared to the colour.
void vyn_canvas_begin(int width, int height, int rgb);
// Keeps what follows inside the rectangle (0, 0, width, height) under the
// transform, until vyn_canvas_end.
void vyn_canvas_clip(double xx, double yx, double xy, double yy, double x0, double y0, double width, double height);
void vyn_canvas_end(void);
void vyn_canvas_transform(double xx, double yx, double xy, double yy, double x0, double y0);
// Paths: `count` steps of five numbers each (kind, x, y, width, height; the
// kinds of gfxrt::PathOp).
void vyn_canvas_fill(const double* steps, int count, int rgb, double alpha);
void vyn_canvas_stroke(const double* steps, int count, double width, int inPixels, int caps, int joints,
                       double miterLimit, int rgb, double alpha);
// Rectangles of one colour filled together (non-zero): ten numbers each,
// its transform (six) and the rectangle (x, y, width, height).
void vyn_canvas_fill_rects(const double* rects, int count, int rgb);
// A text field's text under the current transform: its box clips what
// follows until vyn_canvas_text_end, which is drawn in the family at the
// size and colour.
void vyn_canvas_text_begin(const char* family, double size, int rgb, double alpha, double fieldWidth,
                           double fieldHeight);
// One line's characters (well-formed UTF-8), each at its x, on the baseline.
void vyn_canvas_text_line(const char* line, const double* xs, int count, double baseline);
void vyn_canvas_text_underline(double x, double y, double width, double height);
void vyn_canvas_text_end(void);
// Saves the canvas as a PNG file (the file system the program sees): 1 on success.
int vyn_canvas_save_png(const char* path);

// The page.
// Starts handing the page's keys, mouse, focus, size and pads to
// vyn_web_push (an event record's fields).
void vyn_page_listen(void);
void vyn_page_set_title(const char* title);
void vyn_page_set_full_screen(int on);
// Returns at the page's next animation frame, once the fonts given so far
// have loaded: that frame's time in milliseconds. The page runs meanwhile
// (the program's stack is put aside and taken up again).
double vyn_page_wait_frame(void);
// The main frame has ended.
void vyn_page_ended(void);
// 1 when a driven run is to be watched: played in time and every frame
// drawn, as the player would have seen it.
int vyn_page_watching(void);
// Milliseconds, never decreasing.
double vyn_page_now(void);

// Fonts: a file's bytes as a font of the family.
void vyn_page_add_font(const char* family, const unsigned char* data, int size);

// Sound: starts the page's audio output at the rate (at the first key or
// click the page allows it to play); it asks vyn_web_render for sound.
int vyn_page_open_audio(int rate, int frames);

// What the page calls.
// An event of the page, in the fields of the module's event record.
void vyn_web_push(int type, int value, int code, int flags, int x, int y, int down);
// The audio output's next `frames` frames of interleaved stereo; null
// without an output.
float* vyn_web_render(int frames);
}

#endif
