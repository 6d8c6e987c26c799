// The browser tests: each clicks the page as a user would and checks the frame's pixels or the dumps.
import assert from "node:assert/strict";
import {execFileSync, spawnSync} from "node:child_process";
import {mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";

const deviceWidth = 768, deviceHeight = 1024;

// The device process of a role (`trivela-sim child ROLE`) whose supervisor, `trivela-sim serve`, this
// runner started.
function deviceProcess(role) {
  const parentOf = (pid) => { try { return Number(readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1].split(" ")[1]); } catch { return 0; } };
  for (const entry of readdirSync("/proc").filter((name) => /^\d+$/.test(name))) {
    let words = [];
    try { words = readFileSync(`/proc/${entry}/cmdline`, "utf8").split("\0"); } catch { continue; }
    if (words[1] === "child" && words[2] === role && parentOf(parentOf(entry)) === process.pid) return Number(entry);
  }
  throw new Error("no " + role + " process of this runner's simulator");
}

async function dump(page, name) {
  return page.evaluate(async (name) => (await fetch("/api/dump/" + name)).json(), name);
}

async function until(what, check, timeout = 15000) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error("timed out waiting for " + what);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// Every view of a dump with its frame on the screen (the dumps give frames in the superview).
function* views(view, x = 0, y = 0) {
  const [fx, fy, width, height] = view.frame || [0, 0, 0, 0];
  const left = x + fx, top = y + fy;
  yield {view, left, top, width, height};
  const [ox, oy] = view.contentOffset || [0, 0];
  for (const child of view.subviews || []) yield* views(child, left - ox, top - oy);
}

function find(root, test) {
  for (const found of views(root)) if (test(found.view)) return found;
  return null;
}

async function clockRunning(page) {
  return JSON.parse(await get(page, "/api/status")).running;
}

async function setClock(page, running) {
  await page.locator("#clock").click();
  await until(running ? "the clock running" : "the clock stopped", async () => (await clockRunning(page)) === running);
}

// A click on the live screen at device points, as the mouse is the finger. The device's clock stands still
// from the press to the release: on a loaded machine the two reach the device far apart, and the click would
// be held too long to be a tap.
async function clickDevice(page, x, y) {
  await page.locator("#screen").scrollIntoViewIfNeeded();
  const box = await page.locator("#screen").boundingBox();
  const px = box.x + x * box.width / deviceWidth, py = box.y + y * box.height / deviceHeight;
  const running = await clockRunning(page);
  if (running) await setClock(page, false);
  const releases = async () => (await get(page, "/api/session")).match(/^touch up /gm)?.length ?? 0;
  const before = await releases();
  await page.mouse.move(px, py);
  await page.mouse.down();
  await page.mouse.up();
  await until("the release on the device", async () => (await releases()) > before);
  if (running) await setClock(page, true);
}

// The screen's pixel at device points, read from the PNG frame in the page.
async function pixel(page, x, y) {
  return page.evaluate(async ([x, y]) => {
    const bitmap = await createImageBitmap(await (await fetch("/api/frame")).blob());
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext("2d");
    context.drawImage(bitmap, 0, 0);
    return Array.from(context.getImageData(x, y, 1, 1).data.slice(0, 3));
  }, [x, y]);
}

async function statusItemCentre(page) {
  return until("the status item", async () => {
    const statusBar = await dump(page, "statusbar");
    const item = find(statusBar.window, (view) => view.item && /Trivela/.test(view.item.indicatorName));
    return item && item.width > 0 ? [item.left + item.width / 2, item.top + item.height / 2] : null;
  });
}

async function setBadge(page, name, value) {
  const input = page.getByLabel("badge of " + name);
  await input.fill(String(value));
  await input.dispatchEvent("change");
}

async function openPanel(page) {
  const [x, y] = await statusItemCentre(page);
  await clickDevice(page, x, y);
  return until("the panel", async () => {
    const overlay = await dump(page, "overlay");
    return overlay.userInteractionEnabled && find(overlay, (view) => view.tag === 1) ? overlay : null;
  });
}

function tileOf(overlay, bundle) {
  return find(overlay, (view) => view.layer && view.layer.name === bundle && view.frame[2] > 20);
}

async function get(page, path) {
  return page.evaluate(async (path) => (await fetch(path)).text(), path);
}

// An animation lasts its seconds on the device's clock, which falls behind the wall clock on a loaded
// machine (each turn of the live clock moves it a quarter of a second at most): a touch before its end
// would be refused.
async function deviceTimePasses(page, seconds) {
  const now = async () => JSON.parse(await get(page, "/api/status")).now;
  const end = (await now()) + seconds;
  await until(`${seconds} s of device time`, async () => (await now()) >= end);
}

async function run(page, line) {
  return page.evaluate(async (line) => {
    const response = await fetch("/api/command", {method: "POST", headers: {"Content-Type": "application/json"}, body: JSON.stringify({line})});
    if (!response.ok) throw new Error(line + ": " + (await response.json()).error);
    return response.json();
  }, line);
}

// The page's time at which it drew each frame, noted as it draws (run in every tab before its page
// loads). On a loaded machine one check of the screen may take longer than a deadline: the time that
// counts is when the frame reached the screen, not when a check saw it.
export function noteDraws() {
  window.drawnAt = new Map();
  addEventListener("DOMContentLoaded", () => {
    const screen = document.getElementById("screen");
    new MutationObserver(() => drawnAt.has(screen.dataset.frame) || drawnAt.set(screen.dataset.frame, performance.now()))
      .observe(screen, {attributes: true, attributeFilter: ["data-frame"]});
  });
}

async function newTab(browser) {
  const tab = await browser.newPage();
  await tab.addInitScript(noteDraws);
  return tab;
}

// How far the page's drawn screen is from the device's frame now, and which of the page's frames it was:
// the largest mean difference of an 8 x 8 block. Both are the device's own JPEG of the same pixels, so a
// screen that shows the device's frame differs by nothing, and a badge or a dark screen by far more.
async function distanceFromFrame(page) {
  return page.evaluate(async () => {
    const bitmap = await createImageBitmap(await (await fetch("/api/frame?format=jpeg")).blob());
    const screen = document.getElementById("screen");
    const frame = screen.dataset.frame;
    if (!frame || screen.width !== bitmap.width || screen.height !== bitmap.height) return {distance: Infinity, frame};
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    canvas.getContext("2d").drawImage(bitmap, 0, 0);
    const expected = canvas.getContext("2d").getImageData(0, 0, bitmap.width, bitmap.height).data;
    const shown = screen.getContext("2d").getImageData(0, 0, screen.width, screen.height).data;
    const block = 8, columns = Math.floor(bitmap.width / block), rows = Math.floor(bitmap.height / block);
    let worst = 0;
    for (let row = 0; row < rows; ++row) {
      for (let column = 0; column < columns; ++column) {
        let sum = 0;
        for (let y = row * block; y < (row + 1) * block; ++y) {
          for (let x = column * block; x < (column + 1) * block; ++x) {
            const i = (y * bitmap.width + x) * 4;
            sum += Math.abs(expected[i] - shown[i]) + Math.abs(expected[i + 1] - shown[i + 1]) + Math.abs(expected[i + 2] - shown[i + 2]);
          }
        }
        worst = Math.max(worst, sum / (block * block * 3));
      }
    }
    return {distance: worst, frame};
  });
}

const sameScreen = 4;

// Until the page has drawn no frame for a while. Each comparison asks the device for a frame of its own,
// which would hold up the very frames being waited for on a loaded machine.
async function screenStill(page) {
  await page.evaluate(async () => {
    const quiet = 300, end = performance.now() + 5000;
    while (performance.now() - Math.max(0, ...drawnAt.values()) < quiet && performance.now() < end)
      await new Promise((resolve) => setTimeout(resolve, 20));
  });
}

// The page ends on the device's frame, the one after the change. How soon it comes is a figure of the
// bench (live/changeReachesTheTab), not a deadline here, so that a loaded machine cannot fail the case.
async function showsTheFrame(page, what) {
  await screenStill(page);
  let distance = Infinity;
  await until(what + " on the page's screen", async () => ({distance} = await distanceFromFrame(page)).distance < sameScreen)
    .catch((error) => { throw new Error(`${error.message} (a block differs by ${distance})`); });
}

// The largest block difference between the page's screen, as the user sees it, and the frame turned by
// the given degrees.
async function differenceFromTheTurnedFrame(page, degrees) {
  const box = await page.locator("#screen").boundingBox();
  const shot = (await page.screenshot({clip: box})).toString("base64");
  return page.evaluate(async ([shot, degrees]) => {
    const shown = await createImageBitmap(await (await fetch("data:image/png;base64," + shot)).blob());
    const frame = await createImageBitmap(await (await fetch("/api/frame")).blob());
    const width = shown.width, height = shown.height;
    const expected = new OffscreenCanvas(width, height).getContext("2d");
    expected.translate(width / 2, height / 2);
    expected.rotate(degrees * Math.PI / 180);
    const across = degrees % 180 === 0;
    const w = across ? width : height, h = across ? height : width;
    expected.drawImage(frame, -w / 2, -h / 2, w, h);
    const actual = new OffscreenCanvas(width, height).getContext("2d");
    actual.drawImage(shown, 0, 0);
    const a = expected.getImageData(0, 0, width, height).data, b = actual.getImageData(0, 0, width, height).data;
    const block = 16;
    let worst = 0;
    for (let y0 = 0; y0 + block <= height; y0 += block) {
      for (let x0 = 0; x0 + block <= width; x0 += block) {
        let sum = 0;
        for (let y = y0; y < y0 + block; ++y)
          for (let x = x0; x < x0 + block; ++x) {
            const i = (y * width + x) * 4;
            sum += Math.abs(a[i] - b[i]) + Math.abs(a[i + 1] - b[i + 1]) + Math.abs(a[i + 2] - b[i + 2]);
          }
        worst = Math.max(worst, sum / (block * block * 3));
      }
    }
    return worst;
  }, [shot, degrees]);
}

// A case that cannot run in this build says why and is skipped, not failed.
export class Skip extends Error {}

export const cases = {
  async BadgesTwoAppsAndOpensThePanel(page) {
    await page.getByLabel("badge of Notes").waitFor();
    const before = await pixel(page, 384, 300);
    await setBadge(page, "Notes", 4);
    await setBadge(page, "Maps", 2);
    await until("the badges", async () => {
      const apps = (await dump(page, "apps")).apps;
      const badge = (bundle) => apps.find((app) => app.bundleIdentifier === bundle).badge;
      return badge("com.apple.mobilenotes") === "4" && badge("com.apple.Maps") === "2";
    });
    const overlay = await openPanel(page);
    assert.ok(tileOf(overlay, "com.apple.mobilenotes"), "a tile for Notes");
    assert.ok(tileOf(overlay, "com.apple.Maps"), "a tile for Maps");
    // The screen behind the panel dims: the frame's pixels change where the home screen was.
    await until("the dimmed screen", async () => {
      const after = await pixel(page, 384, 300);
      return after.reduce((sum, value, i) => sum + Math.abs(value - before[i]), 0) > 60;
    });
  },

  async OpensAnAppFromATile(page) {
    await setBadge(page, "Notes", 4);
    const overlay = await openPanel(page);
    await deviceTimePasses(page, 0.8); // the panel's grow animation
    const tile = tileOf(await dump(page, "overlay"), "com.apple.mobilenotes") || tileOf(overlay, "com.apple.mobilenotes");
    assert.ok(tile, "a tile for Notes");
    await clickDevice(page, tile.left + tile.width / 2, tile.top + tile.height / 2);
    await until("Notes in front", async () => (await dump(page, "apps")).front === "com.apple.mobilenotes");
  },

  async LocksThePanelAndUnlocksItOnTheKeypad(page) {
    await setBadge(page, "Notes", 1);
    await page.locator("#lock-code").fill("1234");
    await page.locator("#lock-form button").click();
    await until("the lock in the settings", async () => (await dump(page, "settings")).pass === true);
    await openPanel(page);
    await deviceTimePasses(page, 0.8); // the panel's grow animation
    const keypad = await dump(page, "overlay");
    const before = await pixel(page, 384, 200);
    // The keys carry their digit times ten as their tag.
    for (const digit of [1, 2, 3, 4]) {
      const key = find(keypad, (view) => view.tag === 10 * digit && view.frame[2] > 0);
      assert.ok(key, "the key " + digit);
      await clickDevice(page, key.left + key.width / 2, key.top + key.height / 2);
      await page.waitForTimeout(150);
    }
    await until("the unlocked panel", async () => (await dump(page, "log")).includes("<Trivela> Trivela UI unlocked!"));
    // The keypad slides away and the tiles show where it was.
    await until("the tiles in the frame", async () => {
      const after = await pixel(page, 384, 200);
      return after.reduce((sum, value, i) => sum + Math.abs(value - before[i]), 0) > 40;
    });
  },

  // The Settings app runs in a process of its own; a click on its switch reaches SpringBoard through the
  // settings file alone, and the menu button brings the home screen back.
  async OpensTheSettingsAppFlipsASwitchAndPressesHome(page) {
    await page.getByLabel("badge of Settings").waitFor();
    const row = page.locator("#apps tr", {hasText: "Settings"});
    await row.getByRole("button", {name: "Launch"}).click();
    await until("the Settings app in front", async () => JSON.parse(await get(page, "/api/status")).settingsInFront);
    await until("the Settings app's screen under the status bar", async () => {
      const [r, g, b] = await pixel(page, 384, 700);
      return r > 230 && g > 230 && b > 235;
    });
    await statusItemCentre(page); // on: the live page boots with Trivela on
    // The switch's track is tinted while on, where its knob is not.
    const switchOn = await until("the Enabled switch drawn on", async () => {
      const [r, g, b] = await pixel(page, 658, 306);
      return b > r + 60 ? [r, g, b] : null;
    });
    await clickDevice(page, 671, 306);
    await until("the switch off in the file", async () => (await dump(page, "settings")).enable === false);
    await until("SpringBoard's status item gone", async () => {
      const items = (await dump(page, "statusbar")).items;
      return items.every((item) => item.identifier !== "app.trivela.statusitem" || !item.visible);
    });
    const [r, g, b] = await pixel(page, 658, 306);
    assert.ok(b < r + 30, `the switch is drawn off, not tinted as ${switchOn}: ${[r, g, b]}`);
    await page.getByRole("button", {name: "Home", exact: true}).click();
    await until("the home screen", async () => (await dump(page, "apps")).front === null);
    await until("the wallpaper again", async () => {
      const [r, g, b] = await pixel(page, 384, 700);
      return r + g + b < 600;
    });
  },

  // What the user did on the page, replayed by trivela-sim run, ends in the same dumps.
  async ASessionDownloadsAsAScriptThatReplaysToTheSameDumps(page, url, simulator) {
    await setBadge(page, "Notes", 2);
    await openPanel(page);
    await page.getByRole("button", {name: "Pause clock"}).click();
    await until("the clock stopped", async () => !JSON.parse(await get(page, "/api/status")).running);
    const script = await get(page, "/api/session");
    assert.match(script, /badge com\.apple\.mobilenotes 2/);
    assert.match(script, /touch down \d+ \d+\n(wait [\d.]+\n)?touch up/);
    const names = ["overlay", "statusbar", "apps", "log", "settings"];
    const live = [];
    for (const name of names) live.push(await dump(page, name));
    const replayed = execFileSync(simulator, ["run", "-"], {input: script + names.map((name) => "dump " + name).join("\n") + "\n"})
      .toString().trim().split("\n").map((line) => JSON.parse(line));
    assert.equal(replayed.length, names.length);
    names.forEach((name, i) => assert.deepEqual(replayed[i], live[i], name));
  },

  // "Expect this" turns a dump's value and the screen into expectations: the downloaded session and its
  // picture replay as a passing test, and fail once the behaviour is changed (another badge).
  async ASessionWithExpectThisReplaysAsATestThatCatchesAChange(page, url, simulator) {
    await setBadge(page, "Notes", 4);
    await until("the badge", async () => (await dump(page, "apps")).apps.some((app) => app.badge === "4"));
    await page.locator("#expect-dump").selectOption("apps");
    await page.locator("#expect-path").fill("apps[bundleIdentifier=com.apple.mobilenotes].badge");
    await page.getByRole("button", {name: "Expect this", exact: true}).click();
    await until("the expect line", async () => /^expect apps .*== "4"$/.test(await page.locator("#message").textContent()));
    await page.getByRole("button", {name: "Pause clock"}).click();
    await until("the clock stopped", async () => !JSON.parse(await get(page, "/api/status")).running);
    const folder = mkdtempSync(join(tmpdir(), "trivela-expect-this-"));
    try {
      const [picture] = await Promise.all([page.waitForEvent("download"), page.getByRole("button", {name: "Expect this screen"}).click()]);
      await picture.saveAs(join(folder, picture.suggestedFilename()));
      const [session] = await Promise.all([page.waitForEvent("download"), page.locator("#session").click()]);
      await session.saveAs(join(folder, "session.trivela"));
      const script = readFileSync(join(folder, "session.trivela"), "utf8");
      assert.match(script, /\nexpect apps apps\[bundleIdentifier=com\.apple\.mobilenotes\]\.badge == "4"\n/);
      assert.match(script, new RegExp("\\nexpect-shot " + picture.suggestedFilename() + "\\n"));
      const test = (extra = []) => spawnSync(simulator, ["test", folder, ...extra], {encoding: "utf8"});
      const passing = test();
      assert.equal(passing.status, 0, passing.stdout + passing.stderr);

      writeFileSync(join(folder, "session.trivela"), script.replaceAll("badge com.apple.mobilenotes 4", "badge com.apple.mobilenotes 5"));
      const changed = test();
      assert.equal(changed.status, 1, changed.stdout + changed.stderr);
      assert.match(changed.stdout, /FAIL .*expected apps .* == "4", found "5"/);
      // Without the dump's expectation, the picture catches the change: a wider badge, as one glyph for
      // another of the same width may stay within the picture's tolerance.
      writeFileSync(join(folder, "session.trivela"), script.replaceAll("badge com.apple.mobilenotes 4", "badge com.apple.mobilenotes 12").replace(/\nexpect apps .*\n/, "\n"));
      const drawn = test();
      assert.equal(drawn.status, 1, drawn.stdout + drawn.stderr);
      assert.match(drawn.stdout, /FAIL .*the screen differs from/);
    } finally {
      rmSync(folder, {recursive: true, force: true});
    }
  },

  // What the device draws reaches the page: the frame after a change, not the one before it.
  async TheScreenShowsEachChange(page) {
    await showsTheFrame(page, "the first frame");
    const changes = [
      ["a badge", () => run(page, "badge com.apple.Maps 5")],
      ["the lock", () => page.getByRole("button", {name: "Lock", exact: true}).click().then(() => until("the display off", async () => (await dump(page, "springboard")).display === "off"))],
      ["the wake", () => page.getByRole("button", {name: "Wake", exact: true}).click().then(() => until("the display on", async () => (await dump(page, "springboard")).display === "on"))],
      ["a respring", () => run(page, "respring")],
      ["the panel", () => run(page, "tap-item").then(() => run(page, "wait 1"))],
      ["a reboot to another device", async () => {
        await page.locator("summary", {hasText: "Device"}).click();
        await page.locator("#device-name").selectOption("ipad-mini3");
        await page.locator("#reboot-form button").click();
        await until("the reboot", async () => /rebooted/.test(await page.locator("#message").textContent()));
      }],
    ];
    for (const [what, change] of changes) {
      await change();
      await showsTheFrame(page, what);
    }
  },

  async ANewTabOnAnIdleDeviceDrawsTheScreen(page, url, simulator, browser) {
    await page.getByRole("button", {name: "Pause clock"}).click();
    await until("the clock stopped", async () => !JSON.parse(await get(page, "/api/status")).running);
    for (let tab = 0; tab < 3; ++tab) {
      const another = await newTab(browser);
      await another.goto(url);
      await showsTheFrame(another, "tab " + tab + "'s screen");
      await another.close();
    }
  },

  async ThePageLoadsTenTimesOutOfTen(page, url) {
    for (let time = 0; time < 10; ++time) await page.goto(url, {timeout: 15000});
    await showsTheFrame(page, "the screen");
  },

  async EightTabsAtOnceAllShowTheDevice(page, url, simulator, browser) {
    const tabs = [page];
    for (let tab = 1; tab < 8; ++tab) {
      tabs.push(await newTab(browser));
      await tabs.at(-1).goto(url);
    }
    await run(page, "badge com.apple.Maps 7");
    for (const [index, tab] of tabs.entries()) await showsTheFrame(tab, "tab " + index);
    await tabs.at(-1).getByLabel("badge of Maps").waitFor();
  },

  // A page of another origin (here a data: URL, whose origin is null) sends what a forger would: a form
  // with a text/plain body and a no-cors fetch. The device changes in nothing.
  async AnotherSitesPageCannotDriveTheDevice(page, url, simulator, browser) {
    const forger = await browser.newPage();
    const field = '{"line": "passcode 0000", "x": "';
    await forger.goto("data:text/html," + encodeURIComponent(
      `<form method="post" enctype="text/plain" action="${url}api/command"><input name='${field}' value='"}'></form>`));
    const forged = await forger.evaluate(async (url) => {
      // Chromium may block it on the way; where it arrives, the server refuses it.
      await fetch(url + "api/command", {method: "POST", mode: "no-cors", body: JSON.stringify({line: "banner forged"})}).catch(() => null);
      const response = await fetch(url + "api/status").catch(() => null);
      return response === null ? "unread" : "read";
    }, url);
    assert.equal(forged, "unread", "another origin reads nothing");
    const [response] = await Promise.all([forger.waitForNavigation(), forger.evaluate(() => document.forms[0].submit())]);
    assert.equal(response.status(), 403);
    const session = await get(page, "/api/session");
    assert.doesNotMatch(session, /passcode|banner/);
    assert.equal((await dump(page, "springboard")).banner, null);
  },

  // The device turns on the page as in the hand: what the page shows is the frame turned so that its
  // interface reads upright.
  async RotationReadsUprightInAllFourOrientations(page) {
    const turns = {1: 0, 2: 180, 3: -90, 4: 90};
    for (const orientation of [4, 2, 3, 1]) {
      await run(page, "rotate " + orientation);
      await run(page, "wait 1");
      await showsTheFrame(page, "the frame after rotate " + orientation);
      let worst = Infinity;
      await until(`rotate ${orientation} upright`, async () => (worst = await differenceFromTheTurnedFrame(page, turns[orientation])) < 32, 5000)
        .catch(() => assert.fail(`rotate ${orientation}: the page differs from the turned frame by ${worst}`));
    }
  },

  async RefusesBadInputWithAMessage(page) {
    await assert.rejects(run(page, "shot /tmp/x.png"), /not taken over HTTP/);
    await assert.rejects(run(page, "frobnicate"), /unknown command/);
    await page.locator("#line").fill("frobnicate");
    await page.locator("#line-form button").click();
    await until("the message", async () => /unknown command/.test(await page.locator("#message").textContent()));
  },

  // SpringBoard crashes: the page says what launchd did, and the new SpringBoard's screen runs on.
  async ASpringBoardThatDiesIsToldAndTheScreenRunsOn(page) {
    await showsTheFrame(page, "the first frame");
    process.kill(deviceProcess("springboard"), "SIGKILL");
    const told = /launchd: com\.apple\.SpringBoard ended \(Killed: 9\); SpringBoard starts again/;
    await until("the message", async () => told.test(await page.locator("#message").textContent()));
    await until("the log", async () => told.test(await page.locator("#log").textContent()));
    await page.getByRole("button", {name: "Pause clock"}).waitFor();
    await run(page, "badge com.apple.Maps 5");
    await showsTheFrame(page, "the new SpringBoard's frame");
  },
};
