/*
 * Checks that the folders the program writes in belong to the effective user, and creates missing
 * ones private to that user. `make` runs `refusal` on the folder; only when it is missing does it
 * vet the parent with `parentRefusal`, call mkdir, and run `refusal` again. Every function returns
 * a reason text, or nullptr when the folder may be used.
 */
#include "own_folders_unix.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace cookiora::ownFolders {

const char* refusal(const QByteArray& folder, bool& missing) {
    missing = false;
    struct stat entry {};
    if (::lstat(folder.constData(), &entry) != 0) {
        if (errno != ENOENT)
            return "the folder cannot be examined";
        missing = true;
        return nullptr;
    }
    // A link of the user's own is followed with stat, so its target's type and owner decide the
    // checks below.
    if (S_ISLNK(entry.st_mode)) {
        if (entry.st_uid != ::geteuid())
            return "the folder is another user's link";
        if (::stat(folder.constData(), &entry) != 0)
            return "the folder is a dangling link";
    }
    if (!S_ISDIR(entry.st_mode))
        return "the folder is not a folder";
    if (entry.st_uid != ::geteuid())
        return "the folder belongs to another user";
    return nullptr;
}

const char* parentRefusal(const QByteArray& parent) {
    struct stat entry {};
    if (::stat(parent.constData(), &entry) != 0 || !S_ISDIR(entry.st_mode))
        return "the folder's parent is not a folder";
    // A parent owned by root, or a sticky one like /tmp, is accepted even when another user owns
    // it.
    if (entry.st_uid != ::geteuid() && entry.st_uid != 0 && !(entry.st_mode & S_ISVTX))
        return "the folder's parent belongs to another user";
    return nullptr;
}

const char* make(const QByteArray& folder) {
    bool missing = false;
    if (const char* why = refusal(folder, missing))
        return why;
    if (!missing)
        return nullptr;
    const qsizetype slash = folder.lastIndexOf('/');
    // For example, "/tmp/cookiora-1000" gives the parent "/tmp", and "/cookiora" (slash at 0)
    // gives "/".
    const QByteArray parent = slash > 0 ? folder.left(slash) : QByteArray("/");
    if (const char* why = parentRefusal(parent))
        return why;
    // EEXIST is not a failure, because another copy may have made the folder at the same moment.
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        return "the folder cannot be created";
    // Made just now, or by a copy started at the same moment: checked again.
    if (const char* why = refusal(folder, missing))
        return why;
    return missing ? "the folder cannot be created" : nullptr;
}

} // namespace cookiora::ownFolders
