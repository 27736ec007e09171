// What each frame costs the GL, counted under the game (LD_PRELOAD=libzv_gl_counters.so): draw
// calls and the triangles they hand over, counted at glDrawArrays/glDrawElements (and the
// variants fetched through glXGetProcAddress), and the fragments shaded and the samples that
// passed the depth test, from a pipeline-statistics and a samples-passed query spanning the whole
// frame. One line per swap into $ZV_GL_COUNTERS: "draws triangles fragments samples".
// With $ZV_GL_PASSES set instead, it times each stretch of drawing into one framebuffer: at every
// change of framebuffer and at the swap it waits for the GL (glFinish) and writes, per frame, one
// "framebuffer:draws:fragments:milliseconds" word a stretch. The waits cost overlap between the
// game and the rasteriser, so the stretches add up to more than a frame: they tell the shares.
// With $ZV_GL_EACH_DRAW set every draw call is a stretch of its own, and its word ends in a fifth
// field naming the texture on the first unit ("t<GL name>_<width>x<height>", "t0" for none), so
// that a draw is known by what it draws.
// Benchmarks only; it assumes the game's single GL context.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>

#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#ifndef GL_FRAGMENT_SHADER_INVOCATIONS_ARB
#define GL_FRAGMENT_SHADER_INVOCATIONS_ARB 0x82F4
#endif

typedef void (*DrawArraysFn)(GLenum, GLint, GLsizei);
typedef void (*DrawElementsFn)(GLenum, GLsizei, GLenum, const void*);
typedef void (*DrawRangeElementsFn)(GLenum, GLuint, GLuint, GLsizei, GLenum, const void*);
typedef void (*DrawArraysInstancedFn)(GLenum, GLint, GLsizei, GLsizei);
typedef void (*DrawElementsInstancedFn)(GLenum, GLsizei, GLenum, const void*, GLsizei);
typedef void (*SwapFn)(Display*, GLXDrawable);
typedef __GLXextFuncPtr (*ProcAddressFn)(const GLubyte*);
typedef void (*GenQueriesFn)(GLsizei, GLuint*);
typedef void (*QueryFn)(GLenum, GLuint);
typedef void (*EndQueryFn)(GLenum);
typedef void (*QueryResultFn)(GLuint, GLenum, GLuint64*);
typedef void (*BindFramebufferFn)(GLenum, GLuint);

static FILE*         gOut;            // the figures file, or none
static int           gTried;          // the file and the queries were set up (or failed to)
static unsigned long gDraws;          // draw calls this frame
static unsigned long gTriangles;      // triangles handed over this frame
static GLuint        gQueries[2];     // fragments shaded, samples passed
static int           gQueriesRunning; // both queries are open
static GenQueriesFn  gGenQueries;
static QueryFn       gBeginQuery;
static EndQueryFn    gEndQuery;
static QueryResultFn gQueryResult;
static DrawRangeElementsFn     gRealDrawRange;
static DrawArraysInstancedFn   gRealArraysInstanced;
static DrawElementsInstancedFn gRealElementsInstanced;
static BindFramebufferFn       gRealBindFramebuffer;
static BindFramebufferFn       gRealBindFramebufferExt;
static int                     gPasses;        // timing stretches, not whole frames
static GLuint                  gFramebuffer;   // the stretch's framebuffer
static unsigned long           gStretchDraws;  // draw calls in this stretch
static double                  gStretchStart;  // milliseconds
static int                     gEachDraw;      // every draw call a stretch of its own
static char                    gDrawTexture[48]; // the draw's texture on unit 0, per-draw stretches

static ProcAddressFn realProcAddress(void)
{
    static ProcAddressFn real;
    if (!real)
        real = (ProcAddressFn)dlsym(RTLD_NEXT, "glXGetProcAddressARB");
    return real;
}

static void stretchEnds(void);
static void frameBegins(void);

// The texture bound to the first unit, read back from the GL (benchmarks only: it stalls).
static void nameTexture(void)
{
    GLint active = GL_TEXTURE0, name = 0, width = 0, height = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    if (name)
    {
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        snprintf(gDrawTexture, sizeof gDrawTexture, "t%d_%dx%d", name, width, height);
    }
    else
        snprintf(gDrawTexture, sizeof gDrawTexture, "t0");
    glActiveTexture((GLenum)active);
}

static void count(GLenum mode, GLsizei vertices, GLsizei instances)
{
    if (gEachDraw && gStretchDraws)
    {
        stretchEnds();
        frameBegins();
    }
    long triangles = 0;
    if (mode == GL_TRIANGLES)
        triangles = vertices / 3;
    else if (mode == GL_TRIANGLE_STRIP || mode == GL_TRIANGLE_FAN)
        triangles = vertices > 2 ? vertices - 2 : 0;
    if (gEachDraw && gOut)
        nameTexture();
    ++gDraws;
    ++gStretchDraws;
    gTriangles += (unsigned long)(triangles * instances);
}

static void setUp(void)
{
    gTried = 1;
    const char* path = getenv("ZV_GL_COUNTERS");
    if (!path || !*path)
    {
        path = getenv("ZV_GL_PASSES");
        if (!path || !*path)
            return;
        gPasses = 1;
        const char* each = getenv("ZV_GL_EACH_DRAW");
        gEachDraw = each && *each;
    }
    ProcAddressFn proc = realProcAddress();
    gGenQueries = (GenQueriesFn)proc((const GLubyte*)"glGenQueries");
    gBeginQuery = (QueryFn)proc((const GLubyte*)"glBeginQuery");
    gEndQuery = (EndQueryFn)proc((const GLubyte*)"glEndQuery");
    gQueryResult = (QueryResultFn)proc((const GLubyte*)"glGetQueryObjectui64v");
    if (!gGenQueries || !gBeginQuery || !gEndQuery || !gQueryResult)
        return;
    gOut = fopen(path, "w");
    if (gOut)
        setvbuf(gOut, NULL, _IOLBF, 0);
    gGenQueries(2, gQueries);
}

// Opens the frame's queries at its first draw: a context is current by then.
static void frameBegins(void)
{
    if (!gTried)
        setUp();
    if (gOut && !gQueriesRunning)
    {
        gBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, gQueries[0]);
        if (!gPasses)
            gBeginQuery(GL_SAMPLES_PASSED, gQueries[1]);
        gQueriesRunning = 1;
    }
}

static double nowMs(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

// Ends the stretch drawn so far: waits for it, writes its word and starts the next one.
static void stretchEnds(void)
{
    GLuint64 fragments = 0;
    glFinish();
    if (gQueriesRunning)
    {
        gEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
        gQueriesRunning = 0;
        gQueryResult(gQueries[0], GL_QUERY_RESULT, &fragments);
    }
    const double now = nowMs();
    if (gStretchDraws && gEachDraw)
        fprintf(gOut, "%u:%lu:%llu:%.3f:%s ", gFramebuffer, gStretchDraws, (unsigned long long)fragments,
                now - gStretchStart, gDrawTexture);
    else if (gStretchDraws)
        fprintf(gOut, "%u:%lu:%llu:%.3f ", gFramebuffer, gStretchDraws, (unsigned long long)fragments,
                now - gStretchStart);
    gStretchDraws = 0;
    gStretchStart = now;
}

static void bindFramebuffer(BindFramebufferFn real, GLenum target, GLuint framebuffer)
{
    if (gPasses && gOut && target != GL_READ_FRAMEBUFFER && framebuffer != gFramebuffer)
    {
        stretchEnds();
        gFramebuffer = framebuffer;
    }
    real(target, framebuffer);
}

static void timedBindFramebuffer(GLenum target, GLuint framebuffer)
{
    bindFramebuffer(gRealBindFramebuffer, target, framebuffer);
}

static void timedBindFramebufferExt(GLenum target, GLuint framebuffer)
{
    bindFramebuffer(gRealBindFramebufferExt, target, framebuffer);
}

void glDrawArrays(GLenum mode, GLint first, GLsizei vertices)
{
    static DrawArraysFn real;
    if (!real)
        real = (DrawArraysFn)dlsym(RTLD_NEXT, "glDrawArrays");
    frameBegins();
    count(mode, vertices, 1);
    real(mode, first, vertices);
}

void glDrawElements(GLenum mode, GLsizei vertices, GLenum type, const void* indices)
{
    static DrawElementsFn real;
    if (!real)
        real = (DrawElementsFn)dlsym(RTLD_NEXT, "glDrawElements");
    frameBegins();
    count(mode, vertices, 1);
    real(mode, vertices, type, indices);
}

static void countedDrawRange(GLenum mode, GLuint start, GLuint end, GLsizei vertices, GLenum type,
                             const void* indices)
{
    frameBegins();
    count(mode, vertices, 1);
    gRealDrawRange(mode, start, end, vertices, type, indices);
}

static void countedArraysInstanced(GLenum mode, GLint first, GLsizei vertices, GLsizei instances)
{
    frameBegins();
    count(mode, vertices, instances);
    gRealArraysInstanced(mode, first, vertices, instances);
}

static void countedElementsInstanced(GLenum mode, GLsizei vertices, GLenum type, const void* indices,
                                     GLsizei instances)
{
    frameBegins();
    count(mode, vertices, instances);
    gRealElementsInstanced(mode, vertices, type, indices, instances);
}

__GLXextFuncPtr glXGetProcAddressARB(const GLubyte* name)
{
    __GLXextFuncPtr real = realProcAddress()(name);
    const char*     text = (const char*)name;
    if (!real)
        return real;
    if (!strcmp(text, "glDrawRangeElements") || !strcmp(text, "glDrawRangeElementsEXT"))
    {
        gRealDrawRange = (DrawRangeElementsFn)real;
        return (__GLXextFuncPtr)countedDrawRange;
    }
    if (!strcmp(text, "glBindFramebuffer"))
    {
        gRealBindFramebuffer = (BindFramebufferFn)real;
        return (__GLXextFuncPtr)timedBindFramebuffer;
    }
    if (!strcmp(text, "glBindFramebufferEXT"))
    {
        gRealBindFramebufferExt = (BindFramebufferFn)real;
        return (__GLXextFuncPtr)timedBindFramebufferExt;
    }
    if (!strcmp(text, "glDrawArraysInstanced") || !strcmp(text, "glDrawArraysInstancedARB"))
    {
        gRealArraysInstanced = (DrawArraysInstancedFn)real;
        return (__GLXextFuncPtr)countedArraysInstanced;
    }
    if (!strcmp(text, "glDrawElementsInstanced") || !strcmp(text, "glDrawElementsInstancedARB"))
    {
        gRealElementsInstanced = (DrawElementsInstancedFn)real;
        return (__GLXextFuncPtr)countedElementsInstanced;
    }
    return real;
}

__GLXextFuncPtr glXGetProcAddress(const GLubyte* name)
{
    return glXGetProcAddressARB(name);
}

void glXSwapBuffers(Display* display, GLXDrawable drawable)
{
    static SwapFn real;
    if (!real)
        real = (SwapFn)dlsym(RTLD_NEXT, "glXSwapBuffers");
    if (gPasses && gOut)
    {
        stretchEnds();
        fputc('\n', gOut);
    }
    else if (gQueriesRunning)
    {
        GLuint64 fragments = 0, samples = 0;
        gEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
        gEndQuery(GL_SAMPLES_PASSED);
        gQueriesRunning = 0;
        gQueryResult(gQueries[0], GL_QUERY_RESULT, &fragments);
        gQueryResult(gQueries[1], GL_QUERY_RESULT, &samples);
        fprintf(gOut, "%lu %lu %llu %llu\n", gDraws, gTriangles, (unsigned long long)fragments,
                (unsigned long long)samples);
    }
    gDraws = 0;
    gTriangles = 0;
    real(display, drawable);
}
