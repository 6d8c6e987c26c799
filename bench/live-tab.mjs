// A real tab of the live page for the bench: `node live-tab.mjs URL` opens the page in Debian's chromium
// (through the browser tests' playwright-core), prints "ready" once the screen shows a frame, and, when its
// standard input ends, prints the wall-clock time (ms since the epoch) of every frame the page drew as JSON.
// Exits 77 where chromium or playwright-core is missing.
import {execFileSync} from "node:child_process";
import {createRequire} from "node:module";

const [url] = process.argv.slice(2);
const require = createRequire(new URL("../tests/browser/package.json", import.meta.url));

let chromium, executablePath;
try {
  chromium = require("playwright-core").chromium;
  executablePath = execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"]).toString().trim();
} catch {
  console.log("unavailable");
  process.exit(77);
}
const args = process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [];
const browser = await chromium.launch({executablePath, args, timeout: 30000});
const page = await browser.newPage({viewport: {width: 1280, height: 900}});
await page.addInitScript(() => {
  window.drawTimes = [];
  addEventListener("DOMContentLoaded", () => {
    const screen = document.getElementById("screen");
    // One record a frame: draws that land in one task come in one callback.
    new MutationObserver((records) => { for (const _ of records) drawTimes.push(performance.timeOrigin + performance.now()); })
      .observe(screen, {attributes: true, attributeFilter: ["data-frame"]});
  });
});
await page.goto(url);
await page.waitForFunction(() => drawTimes.length > 0, null, {timeout: 30000});
console.log("ready");
process.stdin.resume();
await new Promise((resolve) => process.stdin.on("end", resolve));
console.log(JSON.stringify(await page.evaluate(() => drawTimes)));
await browser.close();
