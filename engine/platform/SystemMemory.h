#pragma once

namespace engine {

// The memory the program's allocator keeps after it was freed, and the moments to give it back
// to the system.
//
// Freed memory stays with the program for the next allocation, so the resident set keeps the
// most that was ever in use at once. The engine hands the free pages back when nothing is drawn
// and a hitch goes unnoticed: after a frame that replaced the scene (the old scene's objects have
// just been freed too), when the app goes to the background, and when the system says it is
// short of memory (after the systems' OnLowMemory, so what they drop goes back too). Game code
// never calls this.
//
// The memory in force is SystemMemory::Current(): the one set with SetCurrent (tests set their
// own), else the platform's (PlatformSystemMemory(): glibc's malloc_trim on the desktop,
// DesktopSystemMemory; nothing in the browser, whose memory never shrinks). A phone build hands
// back its pages the same way where Android calls onTrimMemory or iOS sends a memory warning.
class SystemMemory {
public:
    virtual ~SystemMemory() = default;

    // Gives the free pages back: whole pages of free heap, wherever they lie, not only at the
    // heap's end. The next allocations that land there fault them in again.
    virtual void ReturnFreePages() = 0;

    static SystemMemory& Current();
    // nullptr restores the platform's. The caller keeps ownership.
    static void SetCurrent(SystemMemory* memory);
};

}  // namespace engine
