/*
 * A module linked into the program rather than loaded by name (the web
 * build's, where a page loads one program and nothing else): its exported
 * symbols, the primitives of gfxrt.h and the driver table of
 * gfxrt_headless.h, listed by their exported names in one table. The
 * program's loader looks symbols up in it as it would in a loaded module,
 * and checks its interface version the same way.
 */
#ifndef VYN_RUNTIME_GFXRT_LINKED_H
#define VYN_RUNTIME_GFXRT_LINKED_H

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*rt_linked_function)(void);

typedef struct rt_linked_symbol {
    const char* name; /* as exported: "rt_close__0", "rth_get_api" */
    rt_linked_function address;
} rt_linked_symbol;

/* Ends with a symbol whose name is null. Defined by the linked module. */
extern const rt_linked_symbol rt_linked_symbols[];

#ifdef __cplusplus
}
#endif

#endif
