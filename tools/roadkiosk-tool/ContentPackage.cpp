#include "tools/roadkiosk-tool/ContentPackage.h"

#include "app/Timeline.h"
#include "tools/roadkiosk-tool/ContentCheck.h"
#include "tools/roadkiosk-tool/ContentRelease.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace roadkiosk {

namespace fs = std::filesystem;

namespace {

// Where the package puts the content it brings; its configuration publishes it from there.
constexpr const char* packagedContent = "/usr/share/roadkiosk-content";

std::string controlFile(const std::string& version)
{
    const char* name = std::getenv("DEBFULLNAME");
    const char* mail = std::getenv("DEBEMAIL");
    const std::string maintainer = std::string(name && *name ? name : "Kiosk content maintainers") + " <" +
                                   (mail && *mail ? mail : "content@localhost") + ">";
    return "Package: roadkiosk-content\n"
           "Version: " + version + "\n"
           "Architecture: all\n"
           "Maintainer: " + maintainer + "\n"
           "Depends: roadkiosk\n"
           "Section: misc\n"
           "Priority: optional\n"
           "Description: road-network kiosk content, version " + version + "\n"
           " The data files and pictures the roadkiosk kiosk shows. Configuring this\n"
           " package checks them and publishes them as the kiosk's live content; content\n"
           " the check refuses leaves the live content as it was.\n";
}

std::string postinst(const std::string& version)
{
    return "#!/bin/sh\n"
           "# Publishes the content this package brings. Should the check refuse it, the live release\n"
           "# stays live and this package stays unconfigured until a good version replaces it.\n"
           "set -e\n"
           "case \"$1\" in\n"
           "configure)\n"
           "    roadkiosk-tool publish " + std::string(packagedContent) + " --source \"roadkiosk-content " + version +
           "\"\n"
           "    ;;\n"
           "esac\n"
           "exit 0\n";
}

bool writeFile(const fs::path& path, const std::string& text, mode_t mode)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return out && ::chmod(path.c_str(), mode) == 0;
}

// Runs a program found on PATH and gives its exit status, or -1 when it cannot run.
int runProgram(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

bool isPackageVersion(const std::string& version)
{
    if (version.empty() || version.size() > 100 || version[0] < '0' || version[0] > '9')
        return false;
    for (const char c : version)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '+' ||
              c == '~' || c == '-'))
            return false;
    return version.back() != '-';
}

int packContent(const PackRequest& request, std::ostream& out, std::ostream& errors)
{
    if (!isPackageVersion(request.version)) {
        errors << "roadkiosk-tool pack: \"" << request.version
               << "\" is no package version: begin with a digit and use letters, digits and . + ~ - only "
                  "(e.g. 2024.3)\n";
        return 2;
    }
    const auto gate = passCheckGate(request.folder, request.layouts, request.force,
                                    {"pack", "no package was built", "builds it all the same", "building",
                                     "kiosks will refuse to publish it"},
                                    out, errors);
    if (const int* refused = std::get_if<int>(&gate))
        return *refused;

    std::error_code error;
    fs::create_directories(request.outFolder, error);
    std::string staging = (request.outFolder / ".roadkiosk-content-XXXXXX").string();
    if (error || ::mkdtemp(staging.data()) == nullptr) {
        errors << "roadkiosk-tool pack: cannot write in " << request.outFolder.string() << ": "
               << (error ? error.message() : std::strerror(errno)) << "\n";
        return 2;
    }
    ::chmod(staging.c_str(), 0755);
    const fs::path root = staging;
    const std::string name = "roadkiosk-content_" + request.version + "_all.deb";
    const fs::path partial = request.outFolder / ("." + name + ".part");
    std::string trouble = copyContentFolders(request.folder, root / fs::path(packagedContent).relative_path(), false);
    if (trouble.empty()) {
        fs::create_directories(root / "DEBIAN", error);
        fs::permissions(root / "DEBIAN", fs::perms(0755), error);
        for (const char* folder : {"usr", "usr/share"})
            fs::permissions(root / folder, fs::perms(0755), error);
        if (!writeFile(root / "DEBIAN/control", controlFile(request.version), 0644) ||
            !writeFile(root / "DEBIAN/postinst", postinst(request.version), 0755))
            trouble = "cannot write the package's control files";
    }
    if (trouble.empty()) {
        const int status = runProgram({"dpkg-deb", "--root-owner-group", "-Zxz", "--build", root.string(),
                                       partial.string()});
        if (status == -1)
            trouble = "cannot run dpkg-deb (Debian's dpkg package has it)";
        else if (status != 0)
            trouble = "dpkg-deb failed";
        else if (::rename(partial.c_str(), (request.outFolder / name).c_str()) != 0)
            trouble = std::string("cannot name the package: ") + std::strerror(errno);
    }
    fs::remove_all(root, error);
    if (!trouble.empty()) {
        fs::remove(partial, error);
        errors << "roadkiosk-tool pack: " << trouble << "; no package was built\n";
        return 1;
    }
    out << "built " << (request.outFolder / name).string() << "\n";
    return 0;
}

} // namespace roadkiosk
