#!/usr/bin/env python3
"""Hostile loads against the built note service, measured from outside.

    bench/notes_service_hostile.py [--build DIR | --service EXE] [CASE...]

Each case starts its own service over a temporary data folder (seeded with the demo school) and
prints what a client sees (times) and what the service held (its peak resident memory, VmHWM):
  slow      300 connections each sending one header byte every 2 s (closed ones reconnect at once),
            from 30 loopback addresses, then from 127.0.0.1 alone; meanwhile five logins and five
            note lists from 127.0.0.1: how long each waited
  entries   handouts of 21,001 entries (the service's bound) with short and long names; a 64 MiB
            handout of 780,001 central-directory entries uploaded once, then 16 at once
  readers   32 clients reading a 60 MB note slowly
  throttle  teacher1 locked by five wrong passwords, then 10,400 failed logins under unknown user
            ids from 520 loopback addresses, then five more guesses for teacher1; once with short
            ids, once with ids of 8,000 bytes (near the longest request target the service reads)
  race      five rounds of a note replaced by a 29 KB handout that unpacks to 30 MB while a del.php
            for the note is sent 0, 10, 20, 30 and 40 ms after the upload's last bytes: each reply,
            whether the note is listed, and any file in the notes folder of a note not listed
  ports     a second service started on the first one's port, and one with --port 99999: exit
            status and message
Default: every case.
"""
import argparse
import io
import json
import os
import selectors
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import zipfile
import zlib

TEACHER_PASSWORD = "bench-teacher-pw"
BOUNDARY = "qz-bench-boundary"


class Service:
    def __init__(self, exe):
        self.folder = tempfile.mkdtemp(prefix="qz-notes-bench-")
        data = os.path.join(self.folder, "data")
        port_file = os.path.join(self.folder, "port")
        env = dict(os.environ, QZ_NOTES_TEACHER_PASSWORD=TEACHER_PASSWORD,
                   QZ_NOTES_ADMIN_PASSWORD="bench-admin-pw", QZ_NOTES_STUDENT_PASSWORD="bench-student-pw")
        self.process = subprocess.Popen(
            [exe, "--data", data, "--port", "0", "--port-file", port_file,
             "--log", os.path.join(self.folder, "requests.log"), "--seed"],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            if os.path.exists(port_file) and open(port_file).read().strip():
                self.port = int(open(port_file).read())
                return
            time.sleep(0.05)
        raise SystemExit("the service did not start")

    def memory(self):
        """(VmRSS, VmHWM) in MB."""
        values = {}
        with open(f"/proc/{self.process.pid}/status") as status:
            for line in status:
                name, _, rest = line.partition(":")
                if name in ("VmRSS", "VmHWM"):
                    values[name] = int(rest.split()[0]) / 1024
        return values["VmRSS"], values["VmHWM"]

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


def connect(port, source="127.0.0.1", timeout=None):
    sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    sock.bind((source, 0))
    sock.settimeout(timeout)
    sock.connect(("127.0.0.1", port))
    return sock


def exchange(port, request, source="127.0.0.1", timeout=60.0):
    """Sends the request bytes, reads the reply until the service closes; (status, body, seconds)."""
    start = time.monotonic()
    try:
        sock = connect(port, source, timeout)
        sock.sendall(request)
        reply = b""
        while True:
            chunk = sock.recv(65536)
            if not chunk:
                break
            reply += chunk
        sock.close()
    except (OSError, socket.timeout):
        return 0, b"", time.monotonic() - start
    took = time.monotonic() - start
    head, _, body = reply.partition(b"\r\n\r\n")
    status = int(head[9:12]) if head.startswith(b"HTTP/1.1 ") else 0
    return status, body, took


def get(port, target, source="127.0.0.1", timeout=60.0):
    return exchange(port, f"GET {target} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n".encode(),
                    source, timeout)


def login_target(user, password):
    return "/plan/login.php?" + urllib.parse.urlencode({"userid": user, "passwd": password})


def login(port, source="127.0.0.1", password=TEACHER_PASSWORD, timeout=60.0):
    """(session id or None, reply body, seconds)."""
    status, body, took = get(port, login_target("teacher1", password), source, timeout)
    text = body.decode("utf-8", "replace")
    session = None
    if '"sessionid":"' in text:
        session = text.split('"sessionid":"')[1].split('"')[0]
    return session, text, took


def upload_request(session, handout, note_id=None):
    """An upload of a new note, or of a replacement for note_id."""
    fields = [("id", note_id)] if note_id else []
    fields += [("teacherid", "teacher1"), ("teachername", "x"), ("schoolid", "1"), ("title", "bench"),
              ("detail", "bench"), ("isshare", "0"), ("istop", "0")]
    body = b""
    for name, value in fields:
        body += (f"--{BOUNDARY}\r\nContent-Disposition: form-data; name=\"{name}\"\r\n\r\n{value}\r\n").encode()
    body += (f"--{BOUNDARY}\r\nContent-Disposition: form-data; name=\"content\"; filename=\"n.pts\"\r\n"
             "Content-Type: application/octet-stream\r\n\r\n").encode()
    body += handout + f"\r\n--{BOUNDARY}--\r\n".encode()
    head = (f"POST /wx/plan/up_file.php?sessionid={session} HTTP/1.1\r\nHost: 127.0.0.1\r\n"
            f"Content-Type: multipart/form-data; boundary={BOUNDARY}\r\nContent-Length: {len(body)}\r\n"
            "Connection: close\r\n\r\n").encode()
    return head + body


def stored_zip(entries):
    """A ZIP archive of stored entries [(name bytes, data bytes)], written directly."""
    local = bytearray()
    central = bytearray()
    for name, data in entries:
        crc = zlib.crc32(data)
        central += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 20, 20, 0, 0, 0, 0, crc, len(data), len(data),
                               len(name), 0, 0, 0, 0, 0, len(local)) + name
        local += struct.pack("<IHHHHHIIIHH", 0x04034B50, 20, 0, 0, 0, 0, crc, len(data), len(data), len(name), 0)
        local += name + data
    count = len(entries)
    if count < 0xFFFF:
        end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, count, count, len(central), len(local), 0)
    else:
        # The count needs the ZIP64 end record; its locator points at it.
        zip64_at = len(local) + len(central)
        end = struct.pack("<IQHHIIQQQQ", 0x06064B50, 44, 45, 45, 0, 0, count, count, len(central), len(local))
        end += struct.pack("<IIQI", 0x07064B50, 0, zip64_at, 1)
        end += struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, 0xFFFF, 0xFFFF, len(central), len(local), 0)
    return bytes(local + central + end)


def name_of(index):
    digits = "0123456789abcdefghijklmnopqrstuvwxyz"
    text = ""
    while True:
        text = digits[index % 36] + text
        index //= 36
        if index == 0:
            return text.encode()


def case_slow(exe):
    for addresses in (30, 1):
        service = Service(exe)
        session, _, _ = login(service.port)
        stop = threading.Event()
        counts = {"connected": 0, "reconnects": 0}
        lock = threading.Lock()
        prefix = b"GET /plan/getSvgList.php HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: " + b"a" * 40000

        def slow_clients():
            selector = selectors.DefaultSelector()
            sockets = {}

            def open_one(slot):
                source = "127.0.0.1" if addresses == 1 else f"127.0.0.{2 + slot % addresses}"
                try:
                    sock = connect(service.port, source, 5)
                except OSError:
                    return
                sock.setblocking(False)
                selector.register(sock, selectors.EVENT_READ, slot)
                sockets[slot] = [sock, 0]

            for slot in range(300):
                open_one(slot)
            with lock:
                counts["connected"] = len(sockets)
            next_byte = time.monotonic()
            while not stop.is_set():
                for key, _ in selector.select(timeout=0.1):
                    slot = key.data
                    try:
                        closed = key.fileobj.recv(4096) == b""
                    except OSError:
                        closed = True
                    if closed:
                        selector.unregister(key.fileobj)
                        key.fileobj.close()
                        del sockets[slot]
                        with lock:
                            counts["reconnects"] += 1
                        open_one(slot)
                if time.monotonic() >= next_byte:
                    next_byte += 2
                    for slot, entry in list(sockets.items()):
                        sock, sent = entry
                        try:
                            sock.send(prefix[sent:sent + 1])
                            entry[1] += 1
                        except OSError:
                            pass
                with lock:
                    counts["connected"] = len(sockets)
            for sock, _ in sockets.values():
                sock.close()

        thread = threading.Thread(target=slow_clients)
        thread.start()
        time.sleep(3)
        logins, lists = [], []
        list_target = f"/plan/getShareNotes.php?page=1&pagenum=4&sessionid={session}"
        # A request not answered within a minute ends the case: the service is stalled.
        for _ in range(5):
            logins.append(login(service.port, timeout=60)[2])
            lists.append(get(service.port, list_target, timeout=60)[2])
            if max(logins + lists) >= 60:
                break
            time.sleep(1)
        with lock:
            connected, reconnects = counts["connected"], counts["reconnects"]
        stop.set()
        thread.join()
        rss, peak = service.memory()
        service.close()
        where = "30 addresses" if addresses > 1 else "127.0.0.1 alone"
        print(f"slow ({where}): login waited {max(logins):.2f} s at most (each: "
              + ", ".join(f"{t:.2f}" for t in logins) + f"); note list {max(lists):.2f} s at most; "
              f"{connected} slow connections open at the end, {reconnects} closed by the service; "
              f"peak {peak:.0f} MB")


def case_entries(exe):
    # At the service's bound: 21,001 entries with short names, and with names of 1,500 bytes (the
    # largest directory a 64 MiB upload of that many entries can hold).
    for name_bytes in (0, 1500):
        entries = [(b"main.json", b'{"title":"at the bound"}')]
        entries += [(name_of(i).rjust(name_bytes, b"_"), b"") for i in range(21000)]
        handout = stored_zip(entries)
        service = Service(exe)
        session, _, _ = login(service.port)
        status, body, took = exchange(service.port, upload_request(session, handout), timeout=600)
        _, peak = service.memory()
        service.close()
        print(f"entries: {len(entries)} entries, names of {max(name_bytes, 4)} bytes ({len(handout) / 2**20:.1f} MiB): "
              f"answered {status} {body[:20]!r} in {took:.2f} s; service peak {peak:.0f} MB")

    entries = [(b"main.json", b'{"title":"many entries"}')]
    entries += [(name_of(i), b"") for i in range(780000)]
    handout = stored_zip(entries)
    service = Service(exe)
    session, _, _ = login(service.port)
    request = upload_request(session, handout)
    print(f"entries: handout of {len(handout) / 2**20:.1f} MiB, {len(entries)} entries")
    status, body, took = exchange(service.port, request, timeout=600)
    rss, peak = service.memory()
    print(f"entries: one upload answered {status} {body[:20]!r} in {took:.2f} s; service peak {peak:.0f} MB")
    results = []

    def one():
        results.append(exchange(service.port, request, timeout=600))

    start = time.monotonic()
    threads = [threading.Thread(target=one) for _ in range(16)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    took = time.monotonic() - start
    rss, peak = service.memory()
    statuses = sorted({r[0] for r in results})
    print(f"entries: 16 at once answered {statuses} in {took:.2f} s; service peak {peak:.0f} MB, "
          f"{rss:.0f} MB held afterwards")
    service.close()


def case_readers(exe):
    payload = os.urandom(60 * 1000 * 1000)
    handout = stored_zip([(b"main.json", b'{"title":"large"}'), (b"large.bin", payload)])
    service = Service(exe)
    session, _, _ = login(service.port)
    status, body, _ = exchange(service.port, upload_request(session, handout), timeout=600)
    note_id = body.decode().split("`")[-1]
    before, _ = service.memory()
    stop = threading.Event()
    received = []

    def slow_reader():
        sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 16384)
        sock.connect(("127.0.0.1", service.port))
        sock.sendall(f"GET /notes/{note_id}?sessionid={session} HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n".encode())
        total = 0
        while not stop.is_set():
            chunk = sock.recv(16384)
            if not chunk:
                break
            total += len(chunk)
            time.sleep(0.2)
        received.append(total)
        sock.close()

    threads = [threading.Thread(target=slow_reader) for _ in range(32)]
    for thread in threads:
        thread.start()
    peak_rss = before
    end = time.monotonic() + 10
    while time.monotonic() < end:
        peak_rss = max(peak_rss, service.memory()[0])
        time.sleep(0.2)
    stop.set()
    for thread in threads:
        thread.join()
    _, peak = service.memory()
    print(f"readers: upload {status}; 32 slow readers of a 60 MB note: service {before:.0f} MB before, "
          f"{peak_rss:.0f} MB at most while they read (peak {peak:.0f} MB); "
          f"each read {min(received) / 1e6:.1f}-{max(received) / 1e6:.1f} MB in 10 s")
    service.close()


def case_throttle(exe):
    for id_bytes in (0, 8000):
        throttle_round(exe, id_bytes)


def throttle_round(exe, id_bytes):
    service = Service(exe)
    for _ in range(5):
        login(service.port, password="wrong")
    start = time.monotonic()
    refused = 0
    lock = threading.Lock()

    def flood(first):
        nonlocal refused
        for a in range(first, 520, 8):
            source = f"127.0.{1 + a // 250}.{1 + a % 250}"
            for i in range(20):
                target = login_target(f"nobody-{a}-{i}".rjust(id_bytes, "_"), "guess")
                _, body, _ = get(service.port, target, source)
                if b"too many" in body:
                    with lock:
                        refused += 1

    threads = [threading.Thread(target=flood, args=(t,)) for t in range(8)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    took = time.monotonic() - start
    through = 0
    for i in range(5):
        _, text, _ = login(service.port, source="127.0.9.1", password=f"guess{i}")
        if "wrong user id or password" in text:
            through += 1
    session, text, _ = login(service.port, source="127.0.9.2")
    _, peak = service.memory()
    print(f"throttle: 10,400 unknown-name logins (ids of {max(id_bytes, 9)}+ bytes) from 520 addresses "
          f"in {took:.1f} s ({refused} refused); "
          f"then {through} of 5 guesses for the locked teacher1 were checked; the right password: "
          f"{'signed in' if session else 'refused'}; peak {peak:.0f} MB")
    service.close()


def deflated_handout(main_json_bytes):
    """A handout whose main.json unpacks to about main_json_bytes; deflated, it is a few KB."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr("main.json", b'{"title":"race"' + b" " * main_json_bytes + b"}")
    return buffer.getvalue()


def case_race(exe):
    service = Service(exe)
    session, _, _ = login(service.port)
    replacement = deflated_handout(30 * 1000 * 1000)
    list_target = f"/plan/getUserNotes.php?teacherid=teacher1&page=1&pagenum=50&sessionid={session}"
    print(f"race: the replacement handout is {len(replacement) / 1000:.0f} KB")
    for round_number in range(5):
        _, body, _ = exchange(service.port, upload_request(session, stored_zip([(b"main.json", b'{"title":"a"}')])))
        note_id = body.decode().split("`")[-1]
        request = upload_request(session, replacement, note_id)
        delay = round_number * 0.010
        sent = threading.Event()
        replies = {}

        def upload():
            sock = connect(service.port, timeout=60)
            sock.sendall(request)
            sent.set()
            reply = b""
            while chunk := sock.recv(65536):
                reply += chunk
            sock.close()
            replies["upload"] = reply.partition(b"\r\n\r\n")[2].decode()

        thread = threading.Thread(target=upload)
        thread.start()
        sent.wait()
        time.sleep(delay)
        _, deleted, _ = get(service.port, f"/plan/del.php?id={note_id}&sessionid={session}")
        thread.join()
        _, listed, _ = get(service.port, list_target)
        listed_ids = {str(note["id"]) for note in json.loads(listed)["cont"]}
        unlisted = sorted(set(os.listdir(os.path.join(service.folder, "data", "notes"))) - listed_ids)
        print(f"race: round {round_number + 1}, del.php {delay * 1000:.0f} ms after the upload: "
              f"upload {replies.get('upload')!r}, del.php {deleted.decode()!r}, note "
              f"{'listed' if note_id in listed_ids else 'not listed'}; files of notes not listed: "
              f"{' '.join(unlisted) or 'none'}")
    service.close()


def case_ports(exe):
    first = Service(exe)
    for port, what in ((str(first.port), "the first service's port"), ("99999", "out of range")):
        folder = tempfile.mkdtemp(prefix="qz-notes-bench-")
        second = subprocess.Popen([exe, "--data", os.path.join(folder, "data"), "--port", port],
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        try:
            output, _ = second.communicate(timeout=10)
            ended = f"exit status {second.returncode}"
        except subprocess.TimeoutExpired:
            second.terminate()
            output, _ = second.communicate()
            ended = "still running after 10 s"
        shutil.rmtree(folder, ignore_errors=True)
        said = output.strip().splitlines()
        print(f"ports: --port {port} ({what}): {ended}, {said[0] if said else 'nothing said'!r}")
    first.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "build"))
    parser.add_argument("--service", help="the service program (default BUILD/services/notes/qz-notes-service)")
    parser.add_argument("cases", nargs="*", default=["slow", "entries", "readers", "throttle", "race", "ports"])
    args = parser.parse_args()
    exe = args.service or os.path.join(args.build, "services", "notes", "qz-notes-service")
    cases = {"slow": case_slow, "entries": case_entries, "readers": case_readers, "throttle": case_throttle,
             "race": case_race, "ports": case_ports}
    for name in args.cases:
        if name not in cases:
            sys.exit(f"unknown case {name}; cases: {' '.join(cases)}")
        cases[name](exe)


if __name__ == "__main__":
    main()
