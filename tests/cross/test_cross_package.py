#!/usr/bin/python3
"""A cross build's Debian package against this machine's, both made by CPack in their trees:
the same files with the same owners and permissions, the same control fields and the same
dependencies; only the architecture differs. Its programs are the target's, stripped, and its
kestrin-batch answers under the emulator as this machine's does. lintian checks it too.

test_cross_package.py HOST_BUILD CROSS_BUILD -- EMULATOR...
"""

import io
import os
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile
import unittest

HOST_BUILD, CROSS_BUILD = (os.path.abspath(d) for d in sys.argv[1:3])
EMULATOR = sys.argv[4:] if sys.argv[3:4] == ["--"] else sys.exit(__doc__)
ENV = {"PATH": "/usr/bin:/bin", "LC_ALL": "C.UTF-8", "HOME": "/nonexistent"}
PROGRAMS = ("usr/bin/Kestrin", "usr/bin/kestrin-batch")


def run(argv, **kwargs):
    kwargs.setdefault("env", ENV)
    return subprocess.run(argv, capture_output=True, timeout=300, **kwargs)


def package_of(build):
    """The tree's .deb, as `make package` (CPack) left it there."""
    debs = [f for f in os.listdir(build) if re.fullmatch(r"kestrin_.*\.deb", f)]
    if len(debs) != 1:
        raise RuntimeError("%s holds %s: build its package (make arm64 does)" % (build, debs))
    return os.path.join(build, debs[0])


def fields(deb):
    """The control fields, each continuation line kept with its field."""
    text = run(["dpkg-deb", "-f", deb], check=True).stdout.decode()
    return dict(re.findall(r"^(\S+): (.*(?:\n .*)*)", text, re.M))


def depended_on(depends):
    """The package names of a Depends field, without their versions."""
    return sorted(re.sub(r"\s*\(.*\)", "", d).strip() for d in depends.split(","))


def members(deb):
    """Every path in the package with its type, mode and owner."""
    data = run(["dpkg-deb", "--fsys-tarfile", deb], check=True).stdout
    with tarfile.open(fileobj=io.BytesIO(data)) as tar:
        return {m.name: (m.type, m.mode, m.uid, m.gid, m.uname, m.gname)
                for m in tar.getmembers()}


def machine(path):
    """The ELF machine readelf names for a program."""
    header = run(["readelf", "--file-header", "--wide", path], check=True).stdout.decode()
    return re.search(r"^\s*Machine:\s*(.+)$", header, re.M).group(1).strip()


class CrossPackage(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="kestrin-cross-package-")
        try:
            cls.host_deb = package_of(HOST_BUILD)
            cls.deb = package_of(CROSS_BUILD)
            cls.root = os.path.join(cls.tmp, "root")
            run(["dpkg-deb", "-x", cls.deb, cls.root], check=True)
        except BaseException:
            shutil.rmtree(cls.tmp)
            raise
        cls.lintian = subprocess.Popen(
            ["lintian", "--fail-on", "error,warning", "--color", "never", cls.deb],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=dict(os.environ))

    @classmethod
    def tearDownClass(cls):
        if cls.lintian.poll() is None:
            cls.lintian.kill()
        cls.lintian.wait()
        cls.lintian.stdout.close()
        shutil.rmtree(cls.tmp)

    def test_control_fields_differ_in_the_architecture_only(self):
        host, cross = fields(self.host_deb), fields(self.deb)
        self.assertNotEqual(host["Architecture"], cross["Architecture"])
        self.assertEqual(os.path.basename(self.host_deb).replace(host["Architecture"],
                                                                 cross["Architecture"]),
                         os.path.basename(self.deb))
        # The dependencies come from dpkg-shlibdeps over each architecture's own libraries: the
        # same packages, each with the lowest version whose symbols that architecture's
        # programs use (arm64's libgcc-s1 symbols start at a later version than amd64's).
        self.assertIn("libqt6widgets6", cross["Depends"])
        self.assertEqual(depended_on(host["Depends"]), depended_on(cross["Depends"]))
        for differing in ("Architecture", "Installed-Size", "Depends"):
            del host[differing], cross[differing]
        self.assertEqual(host, cross)

    def test_same_files_owners_and_permissions(self):
        self.assertEqual(members(self.host_deb), members(self.deb))

    def test_programs_are_the_targets_and_stripped(self):
        target = machine(os.path.join(CROSS_BUILD, "kestrin-batch"))
        self.assertNotEqual(machine(os.path.join(HOST_BUILD, "kestrin-batch")), target)
        for program in PROGRAMS:
            path = os.path.join(self.root, program)
            sections = run(["readelf", "--section-headers", "--wide", path],
                           check=True).stdout.decode()
            names = re.findall(r"\]\s+(\.\S+)", sections)
            with self.subTest(program=program):
                self.assertEqual(target, machine(path))
                self.assertIn(".text", names)
                self.assertEqual([], [n for n in names if n == ".symtab" or
                                      n.startswith(".debug")])

    def test_packaged_batch_answers_as_this_machines(self):
        data = b"12\t\t4\t\n5\t\t3\n1e400\t2\n"
        for args in ([], ["--version"]):
            with self.subTest(args=args):
                host = run([os.path.join(HOST_BUILD, "kestrin-batch")] + args, input=data)
                cross = run(EMULATOR + [os.path.join(self.root, "usr/bin/kestrin-batch")] + args,
                            input=data)
                self.assertEqual((host.returncode, host.stdout, host.stderr),
                                 (cross.returncode, cross.stdout, cross.stderr))

    def test_lintian_reports_no_error_and_no_warning(self):
        output, _ = self.lintian.communicate(timeout=600)
        text = output.decode(errors="replace")
        complaints = [line for line in text.splitlines() if re.match(r"[EW]: ", line)]
        self.assertEqual([], complaints, text)
        self.assertEqual(0, self.lintian.returncode, text)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
