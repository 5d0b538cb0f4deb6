// uklid-datoveho-souboru.exe: run by the uninstallers (the MSI package's and the
// NSIS installer's) before they remove the program's files. The data file is the
// teacher's: it goes only while it is still the one we shipped, byte for byte;
// an edited file stays where it is, with the folder around it.
//   uklid-datoveho-souboru.exe DATA-FILE SIZE FNV1A64
// SIZE and FNV1A64 (16 hex digits) describe the shipped file; make-packages.sh
// computes them. Exit status: 0 the file was removed or was not there, 1 it was
// edited and stays, 2 a wrong command line. A program without a console, so that
// no window flashes up while the uninstaller runs it.
#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <string>

namespace {

// FNV-1a, 64 bits: enough to tell a teacher's edit from the shipped file, which
// no one tries to imitate.
struct Digest {
    std::uint64_t size = 0;
    std::uint64_t hash = 14695981039346656037ull;
};

bool DigestOf(const wchar_t* path, Digest& digest) {
    const HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    unsigned char buffer[65536];
    DWORD read = 0;
    bool ok = true;
    while ((ok = ReadFile(file, buffer, sizeof buffer, &read, nullptr) != 0) && read > 0) {
        for (DWORD i = 0; i < read; ++i) {
            digest.hash = (digest.hash ^ buffer[i]) * 1099511628211ull;
        }
        digest.size += read;
    }
    CloseHandle(file);
    return ok;
}

int Clean(int argc, wchar_t** argv) {
    if (argc != 4) {
        return 2;
    }
    const std::uint64_t size = std::wcstoull(argv[2], nullptr, 10);
    const std::uint64_t hash = std::wcstoull(argv[3], nullptr, 16);
    if (GetFileAttributesW(argv[1]) == INVALID_FILE_ATTRIBUTES) {
        return 0;
    }
    Digest digest;
    if (!DigestOf(argv[1], digest) || digest.size != size || digest.hash != hash) {
        return 1;
    }
    SetFileAttributesW(argv[1], FILE_ATTRIBUTE_NORMAL);
    return DeleteFileW(argv[1]) ? 0 : 1;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == nullptr) {
        return 2;
    }
    const int status = Clean(argc, argv);
    LocalFree(argv);
    return status;
}
