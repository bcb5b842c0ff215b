// SPDX-License-Identifier: MIT
// The web build on a phone: Debian's chromium (SwiftShader's WebGL2) emulating a 412x915 touch
// phone plays the page by touch. node tests/web/phone_test.mjs BUILD_DIR TOOLS_DIR SHOTS_DIR
// Prints one line per check and "N passed, M failed"; screenshots go to SHOTS_DIR.
import { createRequire } from 'module';
import http from 'http';
import fs from 'fs';
import path from 'path';

const [buildDir, toolsDir, shotsDir] = process.argv.slice(2);
const { chromium } = createRequire(path.join(path.resolve(toolsDir), 'node_modules/'))('playwright-core');
fs.mkdirSync(shotsDir, { recursive: true });

// The page served from the build folder on loopback, as scripts/play-web serves it.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
  const file = path.resolve(buildDir, path.normalize(name));
  if (!file.startsWith(path.resolve(buildDir)) || !fs.existsSync(file)) { res.writeHead(404); res.end(); return; }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const address = `http://127.0.0.1:${server.address().port}/`;

let passed = 0, failed = 0;
function check(ok, what, got) {
  if (ok) ++passed; else ++failed;
  console.log(`${ok ? 'ok' : 'FAIL'} ${what}${ok ? '' : ' (got ' + JSON.stringify(got) + ')'}`);
}

const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox'],
});
const context = await browser.newContext({
  viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true,
});
// Every audio context the page makes, to tell whether sound runs.
await context.addInitScript(() => {
  const Base = window.AudioContext;
  window.__audio = [];
  window.AudioContext = class extends Base { constructor(...a) { super(...a); window.__audio.push(this); } };
});
const page = await context.newPage();
const errors = [];
page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
page.on('pageerror', (e) => errors.push(String(e)));
const cdp = await context.newCDPSession(page);
// Fingers kept down under the other gestures (the scope's AIM held while the view is dragged). The
// protocol lifts every finger at a gesture's end, so the held ones come straight down again.
let held = [];
const send = (type, points) =>
  cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([x, y], i) => ({ x, y, id: i + 1 })) });
async function touch(type, points) {
  if (type !== 'touchEnd') return send(type, [...held, ...points]);
  await send('touchEnd', []);
  if (held.length) await send('touchStart', held);
}
const status = () => page.evaluate(() => {
  try { return JSON.parse(Module.ccall('o17_status', 'string')); } catch (e) { return {}; }
});
async function until(test, what, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  for (let s = await status(); Date.now() < end; s = await status()) {
    if (test(s)) return s;
    await page.waitForTimeout(100);
  }
  throw new Error('timed out waiting for ' + what);
}
async function press(x, y, ms = 150) {
  await touch('touchStart', [[x, y]]);
  await page.waitForTimeout(ms);
  await touch('touchEnd', []);
}
async function drag(from, to, steps = 10, holdMs = 300) {
  await touch('touchStart', [from]);
  for (let i = 1; i <= steps; ++i)
    await touch('touchMove', [[from[0] + (to[0] - from[0]) * i / steps, from[1] + (to[1] - from[1]) * i / steps]]);
  await page.waitForTimeout(holdMs);
  await touch('touchEnd', []);
}
const shot = (name) => page.screenshot({ path: path.join(shotsDir, name + '.png') });
const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
// A control's rect [left, top, width, height] in screen pixels, which are the page's CSS pixels here
// (the canvas starts at CSS resolution).
const centre = (r) => [r[0] + r[2] / 2, r[1] + r[3] / 2];
const inside = (r, screen) => r[0] >= 0 && r[1] >= 0 && r[0] + r[2] <= screen[0] && r[1] + r[3] <= screen[1];
// The view's heading and pitch in degrees for a direction [x, y, z].
const angles = (d) => [Math.atan2(d[0], d[2]) * 180 / Math.PI, Math.asin(d[1] / Math.hypot(...d)) * 180 / Math.PI];
const wrap = (deg) => ((deg + 540) % 360) - 180;
// Turns the view onto `point` by drags on the open view, as a player lines up a scope: a first small
// drag tells how far a pixel turns the view, then drags close the rest; the remaining error in degrees.
async function aimAt(point) {
  const error = (s) => {
    const want = angles([point[0] - s.view[0], point[1] - s.view[1], point[2] - s.view[2]]);
    const have = angles(s.view.slice(3));
    return [wrap(want[0] - have[0]), want[1] - have[1]];
  };
  const dragBy = async (dx, dy) => {
    await drag([457, 150], [457 + dx, 150 + dy], 8, 100);
    await page.waitForTimeout(250);
    return status();
  };
  let s = await status();
  const e0 = error(s);
  s = await dragBy(40, 40);
  const e1 = error(s);
  const perPixel = [(e0[0] - e1[0]) / 40, (e0[1] - e1[1]) / 40];
  let e = e1;
  for (let i = 0; i < 10 && Math.max(Math.abs(e[0]), Math.abs(e[1])) > 0.04; ++i) {
    const px = e.map((v, k) => Math.max(-250, Math.min(200, v / perPixel[k])));
    e = error(await dragBy(px[0], px[1]));
  }
  return e;
}
// From the level selection through PLAY LEVEL 1 and the briefing's START into the level, with a
// screenshot at each of the three when `shots` names them; the status at the selection and in the level.
async function enterLevel1(shots = []) {
  const snap = async (i) => { if (shots[i]) await shot(shots[i]); };
  await until((s) => s.scene === 'LevelSelection', 'the level selection');
  await page.waitForTimeout(500);
  await snap(0);
  const selection = await status();
  await press(755, 383);
  await until((s) => s.scene === 'GamePlay' && s.position, 'level 1');
  await page.waitForTimeout(1500);
  await snap(1);
  await press(457, 291);
  await page.waitForTimeout(800);
  await snap(2);
  return { selection, level: await status() };
}

try {
  const start = Date.now();
  await page.goto(address);
  const first = await until((s) => s.frame >= 1, 'the first frame', 60);
  console.log(`page load to first frame: ${Date.now() - start} ms`);
  check(first.frame >= 1, 'the game draws frames');

  // Held upright, the landscape game asks to turn the phone; turned, it fills the screen.
  await page.waitForTimeout(300);
  check(await page.isVisible('#turn'), 'an upright phone is asked to turn');
  await shot('1-upright');
  await page.setViewportSize({ width: 915, height: 412 });
  await page.waitForTimeout(300);
  check(!(await page.isVisible('#turn')), 'a turned phone shows the game');

  // Splash, level selection, PLAY LEVEL 1, the briefing's START: by touch.
  const quality = (await enterLevel1(['2-level-selection', '3-briefing', '4-level-1'])).selection.quality;

  const before = await status();
  await drag([97, 315], [97, 255], 6, 1500);  // the stick pushed forward and held
  const moved = await status();
  check(distance(before.position, moved.position) > 0.5, 'holding the stick moves the player',
        [before.position, moved.position]);

  await drag([600, 200], [760, 200], 12, 200);  // a drag on the view turns it
  const turned = await status();
  check(distance(moved.forward, turned.forward) > 0.05, 'a drag turns the view', [moved.forward, turned.forward]);

  await press(829, 315, 400);  // FIRE
  await page.waitForTimeout(300);
  const fired = await status();
  check(fired.rounds < turned.rounds, 'FIRE spends ammunition', [turned.rounds, fired.rounds]);
  await shot('5-after-fire');

  const f0 = (await status()).frame;
  await page.waitForTimeout(1000);
  const f1 = (await status()).frame;
  console.log(`frames in a second of level 1: ${f1 - f0}`);
  check(f1 - f0 >= 5, 'frames advance', f1 - f0);
  // The main-loop callback's own work a frame (the browser draws after it returns): printed, not
  // judged here (docs/web.md keeps the figures).
  const work = await page.evaluate(async () => {
    const times = [];
    let began = 0;
    Module.preMainLoop = () => { began = performance.now(); };
    Module.postMainLoop = () => { times.push(performance.now() - began); };
    await new Promise((ok) => setTimeout(ok, 3000));
    Module.preMainLoop = Module.postMainLoop = undefined;
    times.sort((a, b) => a - b);
    return { frames: times.length, median: times[times.length >> 1], mean: times.reduce((a, b) => a + b, 0) / times.length };
  });
  console.log(`frame's work in level 1: median ${work.median.toFixed(2)} ms, mean ${work.mean.toFixed(2)} ms over ${work.frames} frames`);
  const audio = await page.evaluate(() => window.__audio.map((c) => c.state));
  check(audio.includes('running'), 'sound runs after the first touch', audio);

  // A second tab is turned away while the first plays: two games would undo each other's saves.
  const second = await context.newPage();
  await second.goto(address);
  await second.waitForSelector('#problem:not(.hidden)', { timeout: 15000 }).catch(() => {});
  const refusal = await second.textContent('#problem-text');
  check(/open in another tab/.test(refusal), 'a second tab is told the game is open elsewhere', refusal);
  await second.screenshot({ path: path.join(shotsDir, '6-second-tab.png') });
  await second.close();

  // The settings the first start chose (saved within a second) are there after a reload.
  const chosen = await until((s) => s.quality >= 0, 'the first start\'s graphics choice');
  await page.waitForTimeout(1500);
  await page.reload();
  const again = await until((s) => s.frame >= 1, 'the first frame after the reload', 60);
  check(quality < 0 && again.quality === chosen.quality, 'a reload keeps what was saved', [quality, again.quality]);

  // The touch layout editor at the phone's shape: every control on the screen, FIRE dragged and
  // saved stays where it was put after a reload.
  const inLevel = (await enterLevel1()).level;
  const screen = inLevel.screen;
  let controls = inLevel.controls;
  const offScreen = Object.entries(controls).filter(([, r]) => !inside(r, screen));
  check(Object.keys(controls).length > 5 && offScreen.length === 0, 'every touch control is on the screen',
        offScreen.length ? offScreen : controls);
  const fire = centre(controls.Fire);
  const goal = [fire[0] - 300, fire[1] - 10];  // open ground left of the rifle
  await press(677, 22);  // SETTINGS
  await page.waitForTimeout(500);
  await press(457, 235);  // CONTROLS
  await page.waitForTimeout(500);
  await shot('7-layout-editor');
  await drag(fire, goal, 12, 200);
  await page.waitForTimeout(300);
  await shot('8-layout-dragged');
  await press(389, 223);  // SAVE
  await page.waitForTimeout(500);
  await page.reload();
  await until((s) => s.frame >= 1, 'the first frame after the second reload', 60);
  controls = (await enterLevel1()).level.controls;
  await shot('9-layout-kept');
  const kept = centre(controls.Fire || [0, 0, 0, 0]);
  check(Math.hypot(kept[0] - goal[0], kept[1] - goal[1]) < 12, 'a dragged control stays after a reload', [goal, kept]);
  check(Object.values(controls).every((r) => inside(r, screen)), 'every touch control is on the screen after it',
        controls);

  // A win survives a reload straight after it: level 9 (a sniper level, open on a new store) won by
  // touch: the scope, drags that line it up on the target's chest, FIRE.
  await page.reload();
  await until((s) => s.scene === 'LevelSelection', 'the level selection before the sniper level', 60);
  await page.waitForTimeout(500);
  await press(148, 240);  // level 9
  await page.waitForTimeout(300);
  await press(755, 383);  // PLAY LEVEL 9
  await until((s) => s.scene === 'GamePlay' && s.view && s.objective, 'level 9');
  await page.waitForTimeout(1500);
  await press(457, 291);  // the briefing's START
  await page.waitForTimeout(800);
  const sniper = await status();
  held = [centre(sniper.controls.Zoom)];  // AIM held: the scope stays up while it is
  await send('touchStart', held);
  await page.waitForTimeout(600);
  const chest = [sniper.objective[0], sniper.objective[1] + 1.25, sniper.objective[2]];
  const left = await aimAt(chest);
  console.log(`scope's aim off the target's chest: ${left.map((v) => v.toFixed(3)).join(', ')} degrees`);
  await shot('10-sniper-aimed');
  await press(...centre((await status()).controls.Fire), 200);
  held = [];
  await touch('touchEnd', []);
  // The level-complete panel stops the game; the kill paid its diamond and coins.
  const won = await until((s) => s.timeScale === 0 && s.diamonds > sniper.diamonds, 'the level-complete panel', 20)
    .catch(() => null);
  await shot('11-sniper-won');
  check(won !== null, 'a sniper shot by touch wins level 9', await status());
  await page.reload();
  const after = await until((s) => s.scene === 'LevelSelection', 'the level selection after the win', 60);
  await page.waitForTimeout(500);
  await shot('12-won-kept');
  check(won && after.diamonds === won.diamonds && after.coins === won.coins, 'a reload right after the win keeps what it paid',
        [won, after.diamonds, after.coins]);

  check(errors.length === 0, 'no errors on the console', errors);
} catch (e) {
  check(false, 'the run finished', String(e));
  await shot('failure').catch(() => {});
}
await browser.close();
server.close();
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
