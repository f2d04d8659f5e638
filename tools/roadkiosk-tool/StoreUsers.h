#pragma once

#include "tools/roadkiosk-tool/ContentRelease.h"

#include <ostream>
#include <string>
#include <sys/types.h>
#include <variant>
#include <vector>

// Who acts on the store: root, the store's user, a member of the publishers' group through sudo,
// or the caller of a trial; and the store's side started as that user.
namespace roadkiosk {

std::string userName();
int runAndWait(pid_t child);

enum class Caller { Trial, Root, StoreUser, Member };

// Runs this program's store side (argv after the program), as the store's user, with `in` as its
// standard input: through sudo for a member, dropped to for root, as it is for a trial. Gives the
// child, or -1 with the trouble said.
pid_t startStoreSide(Caller caller, const std::vector<std::string>& verb, int in, std::ostream& errors);
std::variant<Caller, std::string> callerOf(const StoreAddress& store);

} // namespace roadkiosk
