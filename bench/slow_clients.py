# Slow and idle clients against a running korvex-server: SLOW connections each sending a byte a second (coming back
# when the request's deadline closes them) and IDLE ones that never send, while one client signs in as a new guest
# and makes a normal call every 200 ms for SECONDS; prints the calls' latency and failures.
#   python3 bench/slow_clients.py PORT SECONDS SLOW IDLE
import json, socket, sys, threading, time, http.client
port = int(sys.argv[1]); duration = float(sys.argv[2]); slowN = int(sys.argv[3]); idleN = int(sys.argv[4])
stop = time.time() + duration
def conn():
    s = socket.socket(); s.connect(("127.0.0.1", port)); return s
slow, idle = [], []
def keep_slow():
    payload = b"POST /gateway/CheckServerState HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\n\r\n" + b"x" * 100000
    pos = {}
    while time.time() < stop:
        for i in range(len(slow)):
            s = slow[i]
            try:
                s.send(payload[pos.get(i, 0):pos.get(i, 0) + 1]); pos[i] = pos.get(i, 0) + 1
            except OSError:
                slow[i] = conn(); pos[i] = 0   # closed by the deadline: come back, as an attacker would
        time.sleep(1.0)
def keep_idle():
    while time.time() < stop:
        for i in range(len(idle)):
            s = idle[i]
            s.setblocking(False)
            try:
                if s.recv(1) == b"": idle[i] = conn()
            except BlockingIOError: pass
            except OSError: idle[i] = conn()
        time.sleep(0.5)
for _ in range(slowN): slow.append(conn())
for _ in range(idleN): idle.append(conn())
threading.Thread(target=keep_slow, daemon=True).start()
threading.Thread(target=keep_idle, daemon=True).start()
def post(c, path, body):
    c.request("POST", path, body=json.dumps(body), headers={"Content-Type": "application/json"})
    r = c.getresponse(); return r.status, json.loads(r.read() or b"null")
c = http.client.HTTPConnection("127.0.0.1", port, timeout=5)
entry = post(c, "/gateway/Entry", {"appVersion": "0.1.0"})[1]
title = entry["pfId"]
cid = "guest-load-%d" % int(time.time())
st, login = post(c, "/backend/%s/login/custom-id" % title, {"customId": cid, "createAccount": True})
ticket = login["sessionTicket"]
def fn(name, params):
    params = dict(params); params["sessionToken"] = ticket
    return post(c, "/backend/%s/function" % title, {"sessionTicket": ticket, "functionName": name, "functionParameter": params})
st, init = fn("InitPlayerData", {"version": "0.1.0", "playerId": cid, "authType": "Guest"})
pid = init["functionResult"]["playerId"]
lat, fails = [], 0
while time.time() < stop:
    t = time.time()
    try:
        c2 = http.client.HTTPConnection("127.0.0.1", port, timeout=5)
        c = c2
        st, _ = fn("UpdatePlayerTutorial", {"playerId": pid, "version": "0.1.0", "tutorial": json.dumps({"tutiorialCompleted": ["T_1"]})})
        if st != 200: fails += 1
        lat.append(time.time() - t)
        c2.close()
    except Exception as e:
        fails += 1; lat.append(time.time() - t)
    time.sleep(0.2)
lat.sort()
p = lambda q: lat[min(len(lat) - 1, int(q * len(lat)))] * 1000
print("calls %d failed %d  p50 %.1f ms  p99 %.1f ms  max %.1f ms  over 1 s: %d" % (len(lat), fails, p(0.5), p(0.99), lat[-1] * 1000, sum(1 for x in lat if x > 1)))
