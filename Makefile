# The two entry points: `make run` opens the program, `make test` runs every
# test. Both install what is missing first.
.PHONY: run test bench win32 linux package format

run:
	bash scripts/run.sh

test:
	bash scripts/test.sh

bench:
	bash scripts/bench.sh

linux:
	bash scripts/setup.sh
	cmake --preset linux >/dev/null && cmake --build --preset linux

win32:
	bash scripts/setup.sh
	cmake --preset win32 >/dev/null && cmake --build --preset win32

package:
	bash scripts/package.sh

format:
	git ls-files '*.cc' '*.h' | xargs clang-format -i
