// Loaded into the program with LD_PRELOAD by bench/window-frame: notes when each frame starts
// (the first SDL_PollEvent after a buffer swap: the frame loop reads the events first) and when
// its SDL_GL_SwapWindow returns, and writes the two, one frame a line in nanoseconds, to the
// file named by TARNWICK_SWAP_TIMES when the program exits. The game holds its frames to 60 a
// second, waiting after the swap; from start to swap is the frame's work: the game's update,
// its GL calls and the driver finishing the picture.
//
// With TARNWICK_FIXED_FRAMES set, SDL_GetPerformanceCounter (the frame loop's clock) reads
// 1/60 s times the frames so far, a frame ending at its swap or where the loop would wait
// (SDL_Delay, which then does not sleep): every frame lasts 1/60 s for the game, however long
// it took, and two builds draw the very same frames.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

enum { kMaxFrames = 1 << 20 };

static long long starts[kMaxFrames];
static long long ends[kMaxFrames];
static int frameCount;
static int frameStarted;
static unsigned long long fixedFrames;

static int Fixed(void) {
    static int fixed = -1;
    if (fixed < 0) {
        fixed = getenv("TARNWICK_FIXED_FRAMES") != NULL;
    }
    return fixed;
}

static long long Now(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

unsigned long long SDL_GetPerformanceFrequency(void);

unsigned long long SDL_GetPerformanceCounter(void) {
    static unsigned long long (*real)(void);
    if (!real) {
        real = (unsigned long long (*)(void))dlsym(RTLD_NEXT, "SDL_GetPerformanceCounter");
    }
    if (!Fixed()) {
        return real();
    }
    // A tick over 1/60 s a frame: the loop waits until its frame's start plus 1/60 s, which
    // the next frame's reading must pass, rounding and all.
    return fixedFrames * (SDL_GetPerformanceFrequency() / 60 + 1);
}

void SDL_Delay(unsigned int milliseconds) {
    static void (*real)(unsigned int);
    if (!real) {
        real = (void (*)(unsigned int))dlsym(RTLD_NEXT, "SDL_Delay");
    }
    if (Fixed()) {
        ++fixedFrames;
    } else {
        real(milliseconds);
    }
}

int SDL_PollEvent(void* event) {
    static int (*real)(void*);
    if (!real) {
        real = (int (*)(void*))dlsym(RTLD_NEXT, "SDL_PollEvent");
    }
    if (!frameStarted && frameCount < kMaxFrames) {
        starts[frameCount] = Now();
        frameStarted = 1;
    }
    return real(event);
}

void SDL_GL_SwapWindow(void* window) {
    static void (*real)(void*);
    if (!real) {
        real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    }
    real(window);
    ++fixedFrames;
    if (frameStarted) {
        ends[frameCount++] = Now();
        frameStarted = 0;
    }
}

__attribute__((destructor)) static void WriteSwapTimes(void) {
    // Other processes started with the same environment (a shell, the display) swap nothing.
    const char* path = getenv("TARNWICK_SWAP_TIMES");
    FILE* file = path && frameCount > 0 ? fopen(path, "w") : NULL;
    if (!file) {
        return;
    }
    for (int i = 0; i < frameCount; ++i) {
        fprintf(file, "%lld %lld\n", starts[i], ends[i]);
    }
    fclose(file);
}
