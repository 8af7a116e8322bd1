"""The Debian package, built from this build tree with CPack, checked as a user would meet it.

    KESTRIN_BUILD_DIR=build KESTRIN_SOURCE_DIR=. KESTRIN_VERSION=<project version> \
        PYTHONPATH=tests/tools /usr/bin/python3 tests/package/test_package.py

The package is built into a directory of the test's own and unpacked with dpkg-deb; the
programs run from there. lintian runs while the other checks go on.
"""

import gzip
import io
import os
import re
import shutil
import subprocess
import tarfile
import tempfile
import unittest

from harness import Desktop  # the end-to-end tests' private X desktop

SOURCE_DIR = os.path.abspath(os.environ.get('KESTRIN_SOURCE_DIR', '.'))
BUILD_DIR = os.path.abspath(os.environ.get('KESTRIN_BUILD_DIR', 'build'))
VERSION = os.environ['KESTRIN_VERSION']

APP_ID = 'io.github.kestrin.Kestrin'
WINDOW_TITLE = 'Kestrin Calculater'
# Everything the package installs, with its permissions; directories are 0755.
FILES = {
    'usr/bin/Kestrin': 0o755,
    'usr/bin/kestrin-batch': 0o755,
    'usr/share/applications/%s.desktop' % APP_ID: 0o644,
    'usr/share/metainfo/%s.metainfo.xml' % APP_ID: 0o644,
    'usr/share/icons/hicolor/scalable/apps/%s.svg' % APP_ID: 0o644,
    'usr/share/icons/hicolor/32x32/apps/%s.png' % APP_ID: 0o644,
    'usr/share/man/man1/Kestrin.1.gz': 0o644,
    'usr/share/man/man1/kestrin-batch.1.gz': 0o644,
    'usr/share/doc/kestrin/copyright': 0o644,
    'usr/share/doc/kestrin/changelog.gz': 0o644,
}
# The run's locale is fixed, so that the decimal separator is the point.
ENV = {'PATH': '/usr/bin:/bin', 'LC_ALL': 'C.UTF-8', 'HOME': '/nonexistent'}


def run(argv, **kwargs):
    kwargs.setdefault('env', ENV)
    return subprocess.run(argv, capture_output=True, timeout=300, **kwargs)


def render_man(path, width=200):
    """A manual page as text, and what man said about it on standard error."""
    result = run(['man', '--warnings', '-E', 'UTF-8', '-l', '-Tutf8', path],
                 env=dict(ENV, MANWIDTH=str(width)))
    text = re.sub(r'.\x08', '', result.stdout.decode())  # overstriking, should man keep any
    return result.returncode, text, result.stderr.decode()


def section(text, title):
    """The body of one section of a rendered manual page."""
    match = re.search(r'^%s\n(.*?)(?=^\S|\Z)' % re.escape(title), text, re.M | re.S)
    return match.group(1) if match else ''


class Package(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.arch = run(['dpkg', '--print-architecture'], check=True).stdout.decode().strip()
        cls.tmp = tempfile.mkdtemp(prefix='kestrin-package-')
        out = os.path.join(cls.tmp, 'out')
        result = run(['cpack', '--config', os.path.join(BUILD_DIR, 'CPackConfig.cmake'),
                      '-G', 'DEB', '-B', out], cwd=BUILD_DIR, env=dict(os.environ))
        if result.returncode != 0:
            shutil.rmtree(cls.tmp)
            raise RuntimeError('cpack failed:\n' + (result.stdout + result.stderr).decode())
        cls.debs = sorted(f for f in os.listdir(out) if f.endswith('.deb'))
        cls.deb = os.path.join(out, 'kestrin_%s_%s.deb' % (VERSION, cls.arch))
        cls.root = os.path.join(cls.tmp, 'root')
        run(['dpkg-deb', '-x', cls.deb, cls.root], check=True)
        cls.lintian = subprocess.Popen(
            ['lintian', '--fail-on', 'error,warning', '--color', 'never', cls.deb],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=dict(os.environ))

    @classmethod
    def tearDownClass(cls):
        if cls.lintian.poll() is None:
            cls.lintian.kill()
        cls.lintian.wait()
        cls.lintian.stdout.close()
        shutil.rmtree(cls.tmp)

    def path(self, relative):
        return os.path.join(self.root, relative)

    def field(self, name):
        return run(['dpkg-deb', '-f', self.deb, name], check=True).stdout.decode().rstrip('\n')

    # -- the package as a whole ------------------------------------------

    def test_lintian_reports_no_error_and_no_warning(self):
        output, _ = self.lintian.communicate(timeout=600)
        text = output.decode(errors='replace')
        complaints = [line for line in text.splitlines() if re.match(r'[EW]: ', line)]
        self.assertEqual([], complaints, text)
        self.assertEqual(0, self.lintian.returncode, text)

    def test_file_name_and_control_fields(self):
        self.assertEqual(['kestrin_%s_%s.deb' % (VERSION, self.arch)], self.debs)
        expected = {'Package': 'kestrin', 'Version': VERSION, 'Architecture': self.arch,
                    'Section': 'math', 'Priority': 'optional', 'Recommends': 'qt6-wayland'}
        self.assertEqual(expected, {name: self.field(name) for name in expected})
        # dpkg-shlibdeps' answer: the C++ runtime and Qt's libraries, each with its version.
        depends = {d.split(' ')[0]: d for d in self.field('Depends').split(', ')}
        for package in ('libc6', 'libstdc++6', 'libqt6core6', 'libqt6gui6', 'libqt6widgets6'):
            self.assertRegex(depends.get(package, ''), r'^%s \(>= [^)]+\)$' % re.escape(package))
        synopsis, _, extended = self.field('Description').partition('\n')
        self.assertEqual('calculator for volts, watts, ohms and amperes', synopsis)
        self.assertIn('kestrin-batch', extended)
        self.assertGreaterEqual(len(extended.splitlines()), 3)

    def test_files_owners_and_permissions(self):
        data = run(['dpkg-deb', '--fsys-tarfile', self.deb], check=True).stdout
        files, directories = {}, set()
        with tarfile.open(fileobj=io.BytesIO(data)) as tar:
            for member in tar.getmembers():
                name = member.name.lstrip('./').rstrip('/')
                with self.subTest(member=name):
                    self.assertEqual((0, 0), (member.uid, member.gid))
                    if member.isdir():
                        directories.add(name)
                        self.assertEqual(0o755, member.mode)
                    else:
                        self.assertTrue(member.isfile())
                        files[name] = member.mode
        self.assertEqual(FILES, files)
        parents = {os.path.dirname(f) for f in FILES}
        for parent in parents:
            self.assertIn(parent, directories)

    def test_programs_are_stripped(self):
        for program in ('usr/bin/Kestrin', 'usr/bin/kestrin-batch'):
            sections = run(['readelf', '--section-headers', '--wide', self.path(program)],
                           check=True).stdout.decode()
            names = re.findall(r'\]\s+(\.\S+)', sections)
            with self.subTest(program=program):
                self.assertIn('.text', names)
                self.assertEqual([], [n for n in names if n == '.symtab' or
                                      n.startswith('.debug')])

    # -- the programs, run from the unpacked package ---------------------

    def test_kestrin_batch_exports_a_small_input(self):
        result = run([self.path('usr/bin/kestrin-batch')], input=b'12\t\t4\t\n5\t\t3\n')
        self.assertEqual(b'', result.stderr)
        self.assertEqual(0, result.returncode)
        self.assertEqual(b'Volts\tWatts\tOhms\tAmperes\t\r\n12\t36\t4\t3\t\r\n'
                         b'5\t8.33333333333333\t3\t1.66666666666667\t', result.stdout)

    def test_kestrin_batch_tells_its_version(self):
        result = run([self.path('usr/bin/kestrin-batch'), '--version'])
        self.assertEqual((0, b''), (result.returncode, result.stderr))
        self.assertEqual('kestrin-batch %s\n' % VERSION, result.stdout.decode())

    def test_kestrin_shows_its_window_whatever_its_arguments(self):
        with Desktop() as desktop:
            for argv in ([], ['--version', '-platform', 'offscreen', '--help']):
                with self.subTest(argv=argv):
                    program = desktop.spawn([self.path('usr/bin/Kestrin')] + argv)
                    desktop.wait_window(WINDOW_TITLE, pid=program.pid, timeout=60)
                    self.assertTrue(program.running)
                    desktop.forget(program)

    # -- manual pages ------------------------------------------------------

    def test_manual_pages_render_without_warnings(self):
        for page in ('Kestrin', 'kestrin-batch'):
            path = self.path('usr/share/man/man1/%s.1.gz' % page)
            with self.subTest(page=page):
                for width in (80, 200):  # lintian's width, and one that breaks no line
                    status, text, warnings = render_man(path, width)
                    self.assertEqual((0, ''), (status, warnings))
                self.assertRegex(text, r'(?m)^NAME\n\s+%s - \S' % re.escape(page))
                self.assertIn('Kestrin %s' % VERSION, text)

    def test_batch_page_says_all_that_help_says(self):
        _, page, _ = render_man(self.path('usr/share/man/man1/kestrin-batch.1.gz'))
        help_text = run([self.path('usr/bin/kestrin-batch'), '--help'],
                        check=True).stdout.decode()
        # The options the help lists, not those of the other programs in its example.
        listed = help_text[help_text.index('\nOptions:'):help_text.index('\nExit status:')]
        options = set(re.findall(r'(?<![\w-])(--?[a-z][a-z-]*)', listed))
        self.assertLessEqual({'--decimal-separator', '--rows', '-h', '--help', '--version'},
                             options)
        for option in options:
            self.assertIn(option, section(page, 'OPTIONS'), option)
        for title in ('SYNOPSIS', 'DESCRIPTION', 'OPTIONS', 'INPUT', 'OUTPUT', 'ERRORS',
                      'EXIT STATUS', 'ENVIRONMENT', 'EXAMPLES', 'SEE ALSO'):
            self.assertNotEqual('', section(page, title).strip(), title)
        for topic in ('LC_NUMERIC', 'CR LF', 'line N: ', '1 MiB', 'byte order mark'):
            self.assertIn(topic, page, topic)
        for status in ('0', '1', '2'):
            self.assertRegex(section(page, 'EXIT STATUS'), r'(?m)^\s+%s\s' % status)

    def test_batch_page_examples_print_what_the_page_shows(self):
        _, page, _ = render_man(self.path('usr/share/man/man1/kestrin-batch.1.gz'))
        # The examples' displays: indented blocks, commands and the output that follows them.
        blocks = [re.sub(r'(?m)^ {14}', '', b).rstrip('\n') for b in
                  re.findall(r'((?:^ {14}.*\S.*\n)+)', section(page, 'EXAMPLES'), re.M)]
        commands = [b for b in blocks if 'kestrin-batch' in b]
        self.assertGreaterEqual(len(commands), 2, blocks)
        env = dict(ENV, PATH=self.path('usr/bin') + ':' + ENV['PATH'])

        first = commands[0]
        shown = blocks[blocks.index(first) + 1]
        result = run(['sh', '-c', first], env=env)
        self.assertEqual((0, b''), (result.returncode, result.stderr), first)
        self.assertEqual(shown.replace('\u2192', '\t').replace('\n', '\r\n'),
                         result.stdout.decode())

        pipeline = [c for c in commands if re.search(r'\|\s*kestrin-batch\s*\|', c)]
        self.assertEqual(1, len(pipeline), commands)
        result = run(['sh', '-c', pipeline[0]], env=env)
        self.assertEqual((0, b''), (result.returncode, result.stderr), pipeline[0])
        self.assertEqual('144\n72\n48\n36\n28.8\n', result.stdout.decode())

    # -- documentation and metadata --------------------------------------

    def test_copyright_is_machine_readable_and_carries_the_licence(self):
        with open(self.path('usr/share/doc/kestrin/copyright'), encoding='utf-8') as f:
            copyright_text = f.read()
        with open(os.path.join(SOURCE_DIR, 'LICENSE'), encoding='utf-8') as f:
            licence = f.read()
        self.assertTrue(copyright_text.startswith(
            'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n'))
        holder = re.search(r'Copyright \(c\) (.+)', licence).group(1)
        self.assertIn('\nFiles: *\nCopyright: %s\nLicense: Expat\n' % holder, copyright_text)
        body = copyright_text.split('\nLicense: Expat\n')[-1]
        unfolded = '\n'.join('' if line == ' .' else line[1:] for line in body.splitlines())
        self.assertEqual(licence[licence.index('Permission'):].strip(), unfolded.strip())

    def test_changelog_names_this_version(self):
        with gzip.open(self.path('usr/share/doc/kestrin/changelog.gz'), 'rt') as f:
            first = f.readline()
        self.assertEqual('kestrin (%s) unstable; urgency=medium\n' % VERSION, first)

    def test_metainfo_carries_licence_and_version(self):
        with open(self.path('usr/share/metainfo/%s.metainfo.xml' % APP_ID), encoding='utf-8') as f:
            metainfo = f.read()
        self.assertIn('<metadata_license>MIT</metadata_license>', metainfo)
        self.assertIn('<project_license>MIT</project_license>', metainfo)
        self.assertRegex(metainfo, r'<release version="%s" date="[0-9-]+"/>' % re.escape(VERSION))


class VersionWrittenOnce(unittest.TestCase):
    """The project version in CMake is the only place that holds it."""

    def test_windows_resources_carry_the_version(self):
        directory = os.path.join(BUILD_DIR, 'app', 'Kestrin')
        with open(os.path.join(directory, 'Kestrin.rc'), encoding='utf-8') as f:
            script = f.read()
        self.assertIn('FILEVERSION %s\n' % VERSION.replace('.', ', '), script)
        self.assertIn('VALUE "FileVersion", "%s"\n' % VERSION, script)
        self.assertIn('RT_MANIFEST "%s/Kestrin.manifest"\n' % directory, script)
        self.assertNotIn('@', script)
        with open(os.path.join(directory, 'Kestrin.manifest'), encoding='utf-8') as f:
            self.assertIn('name="Kestrin" version="%s"' % VERSION, f.read())

    def test_sources_do_not_repeat_the_version(self):
        found = []
        for top in ('app', 'bench', 'cmake', 'docs', 'resources', 'src', 'tests'):
            for directory, _, names in os.walk(os.path.join(SOURCE_DIR, top)):
                for name in names:
                    path = os.path.join(directory, name)
                    with open(path, 'rb') as f:
                        if VERSION.encode() in f.read():
                            found.append(os.path.relpath(path, SOURCE_DIR))
        self.assertEqual([], found)


if __name__ == '__main__':
    unittest.main(verbosity=2)
