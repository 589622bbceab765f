#!/usr/bin/python3
"""An X display that drops every new connection for a while, as a resetting X server does,
then passes connections on to a real one (for test_errors.sh).

    resetting_display.py NUMBER REAL_NUMBER DROP_SECONDS

Listens on /tmp/.X11-unix/X<NUMBER>; for DROP_SECONDS after its start it closes each
connection at once, then relays bytes to /tmp/.X11-unix/X<REAL_NUMBER>. Prints "ready" when
listening and "dropped N" at each drop.
"""
import os
import signal
import socket
import sys
import threading
import time


def pump(source, sink):
    try:
        while True:
            data = source.recv(65536)
            if not data:
                break
            sink.sendall(data)
    except OSError:
        pass
    finally:
        try:
            sink.shutdown(socket.SHUT_WR)
        except OSError:
            pass


def relay(a, b):
    other = threading.Thread(target=pump, args=(b, a))
    other.start()
    pump(a, b)
    other.join()
    a.close()
    b.close()


def main(argv):
    number, real, drop_seconds = argv[1], argv[2], float(argv[3])
    path = "/tmp/.X11-unix/X" + number
    if os.path.exists(path):
        os.unlink(path)
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(path)
    server.listen(16)
    start = time.monotonic()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    print("ready", flush=True)
    dropped = 0
    try:
        while True:
            client, _ = server.accept()
            if time.monotonic() - start < drop_seconds:
                dropped += 1
                client.close()
                print("dropped %d" % dropped, flush=True)
                continue
            upstream = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            upstream.connect("/tmp/.X11-unix/X" + real)
            if os.fork() == 0:
                server.close()
                relay(client, upstream)
                os._exit(0)
            client.close()
            upstream.close()
    finally:
        os.unlink(path)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
