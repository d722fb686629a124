"""Writes the page: index.html with its first script in its head, and that
script's digest in the page's Content-Security-Policy, the one inline script
that the policy lets run.

Usage: write_page.py TEMPLATE SCRIPT OUTPUT
"""
import base64
import hashlib
import sys


def main(template_path, script_path, output_path):
    with open(template_path, encoding='utf-8') as template:
        page = template.read()
    with open(script_path, encoding='utf-8') as script_file:
        script = script_file.read()
    # What would end the element early or change how the browser reads
    # its text (the escaped states that "<!--" and "<script" open).
    for marker in ('</script', '<!--', '<script'):
        if marker in script.lower():
            sys.exit(f'{script_path} cannot stand inside a script element: '
                     f'it holds "{marker}"')
    digest = hashlib.sha256(script.encode('utf-8')).digest()
    page = page.replace('@ZELVORA_BOOT_HASH@',
                        'sha256-' + base64.b64encode(digest).decode('ascii'))
    page = page.replace('@ZELVORA_BOOT_SCRIPT@', script)
    with open(output_path, 'w', encoding='utf-8', newline='\n') as output:
        output.write(page)


if __name__ == '__main__':
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
