"""SMTP sink for the mail tests, on aiosmtpd.

Listens on loopback with three servers: one that requires STARTTLS and then
AUTH (LOGIN or PLAIN), one with implicit TLS that requires AUTH, and one
without TLS that takes AUTH in clear (a client must never log in there). Every
message received is saved into the folder as NNNNNN.meta (envelope, how the
client authenticated, whether TLS was on) and NNNNNN.eml (the data as
received), each written under a temporary name and renamed. Recipients at
"refused.example" are refused with 550. Prints "<starttls port> <tls port>
<clear port>" once listening; runs until killed.

usage: smtp_sink.py FOLDER CERT KEY USER PASSWORD
"""

import asyncio
import os
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


class Saver:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower().endswith("@refused.example"):
            return "550 5.1.1 Recipient refused"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.folder, "%06d" % self.count)
        lines = ["mail_from=%s" % envelope.mail_from]
        lines += ["rcpt=%s" % rcpt for rcpt in envelope.rcpt_tos]
        lines.append("mechanism=%s" % getattr(session, "kv_mechanism", ""))
        tls = server.transport.get_extra_info("ssl_object") is not None
        lines.append("tls=%d" % (1 if tls else 0))
        self._write(base + ".meta", ("\n".join(lines) + "\n").encode())
        self._write(base + ".eml", envelope.original_content)
        return "250 OK saved"

    @staticmethod
    def _write(path, data):
        with open(path + ".part", "wb") as out:
            out.write(data)
        os.rename(path + ".part", path)


def make_authenticator(user, password):
    def authenticate(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword)
              and auth_data.login == user.encode()
              and auth_data.password == password.encode())
        if ok:
            session.kv_mechanism = mechanism
        # handled=False makes aiosmtpd answer "535" itself.
        return AuthResult(success=ok, handled=False)
    return authenticate


async def main():
    folder, cert, key, user, password = sys.argv[1:6]
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(cert, key)
    saver = Saver(folder)
    authenticator = make_authenticator(user, password)
    loop = asyncio.get_running_loop()

    def starttls_server():
        return SMTP(saver, hostname="localhost", tls_context=context, require_starttls=True,
                    auth_required=True, auth_require_tls=True, authenticator=authenticator)

    def tls_server():
        return SMTP(saver, hostname="localhost", auth_required=True, auth_require_tls=False,
                    authenticator=authenticator)

    def clear_server():
        return SMTP(saver, hostname="localhost", auth_required=True, auth_require_tls=False,
                    authenticator=authenticator)

    plain = await loop.create_server(starttls_server, "127.0.0.1", 0)
    wrapped = await loop.create_server(tls_server, "127.0.0.1", 0, ssl=context)
    clear = await loop.create_server(clear_server, "127.0.0.1", 0)
    print(plain.sockets[0].getsockname()[1], wrapped.sockets[0].getsockname()[1],
          clear.sockets[0].getsockname()[1], flush=True)
    await asyncio.Event().wait()


if __name__ == "__main__":
    asyncio.run(main())
