/*
 * Records what a run does and reports what goes wrong. Note keeps the latest lines in a ring,
 * which is printed with a fault or a crash to show what led up to it. Fault counts and lets the
 * run go on, Abandon ends the process, and OnCrash reports an unhandled exception through the log
 * that InstallCrashReport registered. Details go to stderr, while Abandon and OnCrash also write
 * the closing totals to stdout.
 */
#include "stress/step_log.h"

#include <cstdarg>
#include <cstdio>

namespace quill::stress {
namespace {

// The system calls the crash filter with the exception alone, so the log has to be reached through
// a global. It must outlive any crash it is to report, and the last log installed is the one used.
StepLog* g_crashLog = nullptr;

std::string Vformat(const char* format, va_list args) {
    // Longer messages are cut to 1023 characters and still terminated.
    char buffer[1024];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    return buffer;
}

}  // namespace

// FNV-1a over the step and the text.
void StepLog::Digest(const char* text) noexcept {
    const long step = Step();
    // The step goes in low byte first: 258 gives 2, 1, then zeros. With the step mixed in, the
    // same text at another step leads to another digest.
    for (std::size_t i = 0; i < sizeof step; ++i) {
        m_digest = (m_digest ^ static_cast<unsigned char>(step >> (8 * i))) * 0x100000001B3ull;
    }
    for (; *text != '\0'; ++text) {
        m_digest = (m_digest ^ static_cast<unsigned char>(*text)) * 0x100000001B3ull;
    }
}

void StepLog::Note(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = std::to_string(Step()) + ": " + Vformat(format, args);
    va_end(args);
    if (m_trace) {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    // Once the ring is full, m_next is the slot of the oldest line, which this one replaces.
    m_ring[m_next] = std::move(text);
    m_next = (m_next + 1) % kRing;
}

void StepLog::Fault(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = Vformat(format, args);
    va_end(args);
    ++m_faults;
    std::fprintf(stderr, "FAULT (seed %llu, step %ld): %s\n", static_cast<unsigned long long>(m_seed), Step(),
                 text.c_str());
    // Every fault gets its own line above, but only the first kReportedFaults bring the ring with
    // them, which keeps a run with many faults readable.
    if (m_faults <= kReportedFaults) {
        PrintRing();
    }
    std::fflush(stderr);
}

void StepLog::Abandon(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = Vformat(format, args);
    va_end(args);
    std::fprintf(stderr, "FAULT (seed %llu, step %ld): %s\n", static_cast<unsigned long long>(m_seed), Step(),
                 text.c_str());
    PrintRing();
    // This fault is not added to m_faults, hence the + 1.
    std::fprintf(stdout, "%ld steps, %ld faults\n", Step(), m_faults + 1);
    // TerminateProcess does not flush the C streams, so without this the totals could be lost.
    std::fflush(stdout);
    std::fflush(stderr);
    ::TerminateProcess(::GetCurrentProcess(), 1);
    // Keeps control from ever going back to the caller.
    for (;;) {
        ::Sleep(INFINITE);
    }
}

void StepLog::PrintRing() const noexcept {
    std::fprintf(stderr, "  seed %llu, the last steps:\n", static_cast<unsigned long long>(m_seed));
    for (std::size_t i = 0; i < kRing; ++i) {
        // Starting at m_next gives the lines from oldest to newest. In a short run the slots not
        // yet filled are empty and are skipped.
        const std::string& line = m_ring[(m_next + i) % kRing];
        if (!line.empty()) {
            std::fprintf(stderr, "    %s\n", line.c_str());
        }
    }
    std::fflush(stderr);
}

void StepLog::InstallCrashReport() noexcept {
    g_crashLog = this;
    ::SetUnhandledExceptionFilter(&StepLog::OnCrash);
}

namespace {

// Where an address lies: the module's file and the offset in it, for addr2line.
void PrintPlace(const char* what, DWORD64 address) {
    // Stays null when the address lies in no module. The name is then "?" and the offset is the
    // whole address, so 0x1234 prints as ?+1234.
    HMODULE module = nullptr;
    char name[MAX_PATH] = "?";
    ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<const char*>(address), &module);
    if (module != nullptr) {
        ::GetModuleFileNameA(module, name, MAX_PATH);
    }
    std::fprintf(stderr, "  %s %s+%llx\n", what, name,
                 static_cast<unsigned long long>(address - reinterpret_cast<DWORD64>(module)));
}

// The callers of the faulting code, unwound from its context by the functions' unwind data.
void PrintStack(const CONTEXT& at) {
    // Unwinding overwrites the registers with those of each caller in turn, so it works on a copy
    // and leaves the crash's own context alone.
    CONTEXT context = at;
    for (int depth = 0; depth < 32 && context.Rip != 0; ++depth) {
        PrintPlace(depth == 0 ? "at" : "from", context.Rip);
        DWORD64 base = 0;
        PRUNTIME_FUNCTION function = ::RtlLookupFunctionEntry(context.Rip, &base, nullptr);
        if (function == nullptr) {
            // A leaf function: the return address is on top of the stack.
            context.Rip = *reinterpret_cast<const DWORD64*>(context.Rsp);
            // Drops the return address just read, as the function's own return would.
            context.Rsp += 8;
            continue;
        }
        void* handlerData = nullptr;
        DWORD64 frame = 0;
        ::RtlVirtualUnwind(UNW_FLAG_NHANDLER, base, context.Rip, function, &context, &handlerData, &frame, nullptr);
    }
}

}  // namespace

LONG WINAPI StepLog::OnCrash(EXCEPTION_POINTERS* info) {
    if (g_crashLog != nullptr) {
        const EXCEPTION_RECORD* record = info->ExceptionRecord;
        // The module and offset, for addr2line.
        HMODULE module = nullptr;
        char name[MAX_PATH] = "?";
        ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                             static_cast<const char*>(record->ExceptionAddress), &module);
        if (module != nullptr) {
            ::GetModuleFileNameA(module, name, MAX_PATH);
        }
        std::fprintf(stderr, "CRASH (seed %llu, step %ld): exception %08lx at %p (%s+%llx)\n",
                     static_cast<unsigned long long>(g_crashLog->m_seed), g_crashLog->Step(),
                     static_cast<unsigned long>(record->ExceptionCode), record->ExceptionAddress, name,
                     static_cast<unsigned long long>(static_cast<const char*>(record->ExceptionAddress) -
                                                     reinterpret_cast<const char*>(module)));
        PrintStack(*info->ContextRecord);
        g_crashLog->PrintRing();
        // The crash counts as one more fault, though m_faults itself is not changed.
        std::fprintf(stdout, "%ld steps, %ld faults\n", g_crashLog->Step(), g_crashLog->m_faults + 1);
        std::fflush(stdout);
        std::fflush(stderr);
    }
    return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace quill::stress
