/*
 * Tries a real connection and closes it at once, since the file's presence alone proves nothing.
 */
#include "processes/LocalSocket.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

bool localSocketListens(const std::string& path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // One byte less than the field keeps the terminating zero.
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    const bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}
