"""The licence, as LICENSE at the root of the source tree states it: the
one source of the copyright line and of the licence's terms that every
package carries."""

import os

LICENSE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                       "LICENSE")


def text():
    with open(LICENSE, encoding="utf-8") as licence:
        return licence.read()


def copyright_holders():
    """The years and holders of the "Copyright (c)" line."""
    for line in text().splitlines():
        if line.startswith("Copyright (c) "):
            return line[len("Copyright (c) "):].strip()
    raise ValueError("LICENSE has no Copyright (c) line")


def terms():
    """The paragraphs after the copyright line: the licence without its
    title and holders."""
    lines = text().splitlines()
    start = next(i for i, line in enumerate(lines)
                 if line.startswith("Copyright (c) ")) + 1
    return "\n".join(lines[start:]).strip("\n") + "\n"


def crlf():
    """The whole text with Windows line ends, for the Windows packages."""
    return text().replace("\r\n", "\n").replace("\n", "\r\n").encode("utf-8")
