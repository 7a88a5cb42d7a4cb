# A loopback FTP server for the FTP client tests: serves one folder to one account
# and prints its port once it listens. Like most servers, it expands a wildcard in
# the last piece of an NLST argument.
import fnmatch
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


class GlobbingHandler(FTPHandler):
    def ftp_NLST(self, path):
        pattern = os.path.basename(path)
        if not any(c in pattern for c in "*?["):
            return FTPHandler.ftp_NLST(self, path)
        try:
            names = sorted(n for n in self.fs.listdir(os.path.dirname(path)) if fnmatch.fnmatchcase(n, pattern))
        except OSError as err:
            self.respond("550 %s." % err.strerror)
            return
        data = "".join(n + "\r\n" for n in names)
        self.push_dtp_data(data.encode("utf8"), cmd="NLST")
        return path


def main():
    root, user, password = sys.argv[1:4]
    logging.basicConfig(level=logging.WARNING)
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm="elradfmwMT")
    handler = GlobbingHandler
    handler.authorizer = authorizer
    handler.banner = "test server ready"
    handler.auth_failed_timeout = 0
    server = FTPServer(("127.0.0.1", 0), handler)
    print(server.socket.getsockname()[1], flush=True)
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    main()
