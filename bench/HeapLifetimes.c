// Loaded into the program with LD_PRELOAD by bench/heap-lifetimes: keeps, for every heap block
// alive, its size, the frame it was made in (frames are counted at SDL_GL_SwapWindow) and its
// call stack. On SIGUSR1 the next buffer swap writes the blocks still alive that were made
// after the first TARNWICK_HEAP_FROM_SECONDS (default 60) and are at least TARNWICK_HEAP_AGE
// frames old (default 300), grouped by call stack, the largest groups first, to
// TARNWICK_HEAP_OUT.N (N counts the reports from 0), with how much of each lies in the main
// heap ([heap]) and how those bytes spread over each MiB of it. Stack frames are written as a
// file and an offset in it, for addr2line.
//
// The blocks that matter for a heap that spreads are the long-lived ones made while a frame's
// short-lived blocks are out: they land between them and stay. The program runs several
// times slower with this loaded (a call stack is taken for every block).
#define _GNU_SOURCE
#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>

// glibc's own allocator, under the names it also exports.
extern void* __libc_malloc(size_t size);
extern void __libc_free(void* block);
extern void* __libc_calloc(size_t count, size_t size);
extern void* __libc_realloc(void* block, size_t size);
extern void* __libc_memalign(size_t alignment, size_t size);

enum { kDepth = 14, kBlocks = 1 << 23, kStacks = 1 << 18, kMaxMiB = 4096 };

typedef struct {
    uintptr_t address;
    uint32_t size;
    uint32_t frame;
    uint32_t stack;
} Block;

typedef struct {
    uint64_t hash;
    int depth;
    void* frames[kDepth];
} Stack;

typedef struct {
    uint32_t stack;
    uint32_t first;
    uint32_t last;
    uint64_t count;
    uint64_t bytes;
    uint64_t inHeap;
} Group;

// Open-addressing tables, mapped once (their pages are touched only as they fill).
static Block* blocks;
static Stack* stacks;
static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
// Set while this library itself allocates (backtrace, the report), so those are not kept.
static __thread int inside;
static volatile uint32_t frame;
static volatile sig_atomic_t reportAsked;
static int reports;
static uint32_t fromFrame;
static int fromFrameSet;

static void* MapTable(size_t bytes) {
    return mmap(NULL, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                -1, 0);
}

static uint32_t HomeOf(uintptr_t address) {
    return (uint32_t)(((address >> 4) * 0x9E3779B97F4A7C15ull) >> 41) & (kBlocks - 1);
}

static uint32_t StackId(void** frames, int depth) {
    uint64_t hash = 1469598103934665603ull;
    for (int i = 0; i < depth; ++i) {
        hash = (hash ^ (uintptr_t)frames[i]) * 1099511628211ull;
    }
    hash = hash ? hash : 1;
    uint32_t slot = (uint32_t)(hash >> 20) & (kStacks - 1);
    while (stacks[slot].hash && stacks[slot].hash != hash) {
        slot = (slot + 1) & (kStacks - 1);
    }
    if (!stacks[slot].hash) {
        stacks[slot].hash = hash;
        stacks[slot].depth = depth;
        memcpy(stacks[slot].frames, frames, sizeof(void*) * depth);
    }
    return slot;
}

static void Keep(void* block, size_t size) {
    if (!block || inside) {
        return;
    }
    inside = 1;
    void* frames[kDepth + 2];
    // The first two are this library's.
    int depth = backtrace(frames, kDepth + 2) - 2;
    depth = depth < 0 ? 0 : depth;
    pthread_mutex_lock(&lock);
    if (!blocks) {
        blocks = MapTable(sizeof(Block) * kBlocks);
        stacks = MapTable(sizeof(Stack) * kStacks);
    }
    uint32_t stack = StackId(frames + 2, depth);
    uint32_t slot = HomeOf((uintptr_t)block);
    while (blocks[slot].address && blocks[slot].address != (uintptr_t)block) {
        slot = (slot + 1) & (kBlocks - 1);
    }
    blocks[slot] = (Block){(uintptr_t)block, (uint32_t)size, frame, stack};
    pthread_mutex_unlock(&lock);
    inside = 0;
}

// Removes the block's entry, moving later entries of its run back into the hole so that every
// entry stays reachable from its home slot (deletion for linear probing).
static void Forget(void* block) {
    if (!block || !blocks) {
        return;
    }
    pthread_mutex_lock(&lock);
    uint32_t slot = HomeOf((uintptr_t)block);
    while (blocks[slot].address && blocks[slot].address != (uintptr_t)block) {
        slot = (slot + 1) & (kBlocks - 1);
    }
    if (blocks[slot].address) {
        uint32_t hole = slot;
        blocks[hole].address = 0;
        for (uint32_t next = (hole + 1) & (kBlocks - 1); blocks[next].address;
             next = (next + 1) & (kBlocks - 1)) {
            uint32_t home = HomeOf(blocks[next].address);
            int stays = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
            if (!stays) {
                blocks[hole] = blocks[next];
                blocks[next].address = 0;
                hole = next;
            }
        }
    }
    pthread_mutex_unlock(&lock);
}

void* malloc(size_t size) {
    void* block = __libc_malloc(size);
    Keep(block, size);
    return block;
}

void free(void* block) {
    Forget(block);
    __libc_free(block);
}

void* calloc(size_t count, size_t size) {
    void* block = __libc_calloc(count, size);
    Keep(block, count * size);
    return block;
}

void* realloc(void* old, size_t size) {
    Forget(old);
    void* block = __libc_realloc(old, size);
    Keep(block, size);
    return block;
}

void* memalign(size_t alignment, size_t size) {
    void* block = __libc_memalign(alignment, size);
    Keep(block, size);
    return block;
}

void* aligned_alloc(size_t alignment, size_t size) {
    return memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size) {
    void* block = __libc_memalign(alignment, size);
    if (!block) {
        return 12;  // ENOMEM
    }
    Keep(block, size);
    *out = block;
    return 0;
}

static int LargerFirst(const void* a, const void* b) {
    const Group* left = a;
    const Group* right = b;
    return left->bytes < right->bytes ? 1 : left->bytes > right->bytes ? -1 : 0;
}

static void HeapRange(uintptr_t* low, uintptr_t* high) {
    FILE* maps = fopen("/proc/self/maps", "r");
    char line[512];
    while (maps && fgets(line, sizeof line, maps)) {
        if (strstr(line, "[heap]")) {
            sscanf(line, "%lx-%lx", low, high);
        }
    }
    if (maps) {
        fclose(maps);
    }
}

static void Report(void) {
    inside = 1;
    const char* age = getenv("TARNWICK_HEAP_AGE");
    const uint32_t oldest = age ? (uint32_t)atoi(age) : 300;
    uintptr_t low = 0;
    uintptr_t high = 0;
    HeapRange(&low, &high);
    static Group groups[kStacks];
    static uint32_t groupOf[kStacks];
    static uint64_t perMiB[kMaxMiB];
    memset(groupOf, 0xff, sizeof groupOf);
    memset(perMiB, 0, sizeof perMiB);
    int groupCount = 0;
    pthread_mutex_lock(&lock);
    for (uint32_t slot = 0; blocks && slot < kBlocks; ++slot) {
        Block block = blocks[slot];
        if (!block.address || block.frame < fromFrame || frame - block.frame < oldest) {
            continue;
        }
        uint32_t g = groupOf[block.stack];
        if (g == UINT32_MAX) {
            g = groupOf[block.stack] = groupCount++;
            groups[g] = (Group){block.stack, block.frame, block.frame, 0, 0, 0};
        }
        groups[g].count++;
        groups[g].bytes += block.size;
        groups[g].first = block.frame < groups[g].first ? block.frame : groups[g].first;
        groups[g].last = block.frame > groups[g].last ? block.frame : groups[g].last;
        if (block.address >= low && block.address < high) {
            groups[g].inHeap += block.size;
            uint64_t mib = (block.address - low) >> 20;
            if (mib < kMaxMiB) {
                perMiB[mib] += block.size;
            }
        }
    }
    pthread_mutex_unlock(&lock);
    qsort(groups, groupCount, sizeof(Group), LargerFirst);
    const char* out = getenv("TARNWICK_HEAP_OUT");
    char path[512];
    snprintf(path, sizeof path, "%s.%d", out ? out : "heap-lifetimes", reports++);
    FILE* file = fopen(path, "w");
    if (!file) {
        inside = 0;
        return;
    }
    fprintf(file, "frame %u: blocks alive made from frame %u on, at least %u frames old\n", frame,
            fromFrame, oldest);
    fprintf(file, "[heap] %.1f MiB; those blocks' KiB in each MiB of it:", (high - low) / 1048576.0);
    for (uint64_t mib = 0; mib <= (high - low) >> 20 && mib < kMaxMiB; ++mib) {
        fprintf(file, " %lu", (unsigned long)(perMiB[mib] >> 10));
    }
    fprintf(file, "\n");
    for (int g = 0; g < groupCount && g < 60; ++g) {
        const Stack* stack = &stacks[groups[g].stack];
        fprintf(file, "\n== %lu blocks, %lu bytes (%lu in [heap]), made in frames %u..%u\n",
                (unsigned long)groups[g].count, (unsigned long)groups[g].bytes,
                (unsigned long)groups[g].inHeap, groups[g].first, groups[g].last);
        for (int i = 0; i < stack->depth; ++i) {
            Dl_info info;
            if (dladdr(stack->frames[i], &info) && info.dli_fname) {
                fprintf(file, "   %s+0x%lx\n", info.dli_fname,
                        (unsigned long)((uintptr_t)stack->frames[i] - (uintptr_t)info.dli_fbase));
            } else {
                fprintf(file, "   %p\n", stack->frames[i]);
            }
        }
    }
    fclose(file);
    inside = 0;
}

static void AskForReport(int signal) {
    (void)signal;
    reportAsked = 1;
}

__attribute__((constructor)) static void Start(void) {
    signal(SIGUSR1, AskForReport);
}

static double Seconds(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

void SDL_GL_SwapWindow(void* window) {
    static void (*swap)(void*);
    static double started;
    if (!swap) {
        swap = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
        started = Seconds();
    }
    swap(window);
    ++frame;
    const char* from = getenv("TARNWICK_HEAP_FROM_SECONDS");
    if (!fromFrameSet && Seconds() - started >= (from ? atof(from) : 60.0)) {
        fromFrameSet = 1;
        fromFrame = frame;
    }
    if (reportAsked) {
        reportAsked = 0;
        Report();
    }
}
