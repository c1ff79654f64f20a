#pragma once

// Checks on the places the program writes in, so that it never writes
// through a folder or a link that another user controls: the superuser
// started with another user's home would otherwise follow that user's links
// onto any file of the system.

#include <QByteArray>

namespace cookiora::ownFolders {

// Why the program may not write in `folder`, or nullptr when it may: the
// folder must belong to the effective user, reached directly or through a
// link that belongs to that user too. `missing` tells a folder that is not
// there (and then the answer is nullptr).
const char* refusal(const QByteArray& folder, bool& missing);

// Why the program may not create or keep entries in `parent`, a folder that
// holds one of the program's folders, or nullptr when it may: it must belong
// to the effective user or to the superuser, or be sticky (as /tmp is), so
// that nobody else can put another folder or a link in place of the
// program's.
const char* parentRefusal(const QByteArray& parent);

// Makes sure `folder` is a folder the program may write in: checks it, and
// when it is missing, checks its parent and creates it private to the user.
// Why it may not be used, or nullptr.
const char* make(const QByteArray& folder);

} // namespace cookiora::ownFolders
