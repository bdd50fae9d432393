// Times @sabaki/sgf on the files named on standard input (one path a line, taken in turn until
// --count are read) and on each large file given with --large; prints one JSON object.
// Run by bench/sgf_read_vs_sabaki.py with NODE_PATH pointing at the folder holding @sabaki/sgf.
import {createRequire} from 'node:module'
import {readFileSync} from 'node:fs'

const require = createRequire(import.meta.url)
const sgf = require('@sabaki/sgf')

// Runs body at least once and until minSeconds of processor time have passed (after one warm-up
// run when warmUp); returns the processor seconds of one run, as the C++ side reports them.
function timePerRun(body, minSeconds, warmUp = true) {
  if (warmUp) body()
  let runs = 0
  const start = process.cpuUsage()
  let elapsed = 0
  do {
    body()
    runs++
    const used = process.cpuUsage(start)
    elapsed = (used.user + used.system) / 1e6
  } while (elapsed < minSeconds)
  return elapsed / runs
}

const args = process.argv.slice(2)
const count = Number(args[args.indexOf('--count') + 1])
const large = args.flatMap((a, i) => (a === '--large' ? [args[i + 1]] : []))
const files = readFileSync(0, 'utf8').split('\n').filter(Boolean)
const buffers = files.map(f => readFileSync(f))
const texts = buffers.map(b => b.toString('utf8'))

const result = {version: require('@sabaki/sgf/package.json').version, node: process.version}
const perFile = run => timePerRun(() => {
  for (let i = 0; i < count; i++) run(i % files.length)
}, 2) / count
result.parse_ms_per_file = perFile(i => sgf.parse(texts[i])) * 1e3
result.parse_buffer_ms_per_file = perFile(i => sgf.parseBuffer(buffers[i])) * 1e3
result.large = {}
for (const file of large) {
  const buffer = readFileSync(file)
  const text = buffer.toString('utf8')
  // A file of many megabytes takes the peer seconds: it is timed once, without a warm-up.
  const small = buffer.length < 5e6
  const seconds = timePerRun(() => sgf.parse(text), small ? 2 : 0, small)
  const bufferSeconds = timePerRun(() => sgf.parseBuffer(buffer), small ? 2 : 0, small)
  result.large[file] = {bytes: buffer.length, parse_mb_s: buffer.length / seconds / 1e6,
                        parse_buffer_mb_s: buffer.length / bufferSeconds / 1e6}
}
console.log(JSON.stringify(result))
