// The device's screen, status and log over one WebSocket: each frame is drawn once it and the frames before
// it have decoded, so the screen is never older than the device's last drawn frame. Status messages go out as a "status"
// event on the window.
import {$, show, status} from "./api.js";

const screen = $("screen");
const context = screen.getContext("2d");
let received = 0, drawing = Promise.resolve();

function drawBitmap(bitmap, number) {
  if (screen.width !== bitmap.width || screen.height !== bitmap.height) {
    screen.width = bitmap.width;
    screen.height = bitmap.height;
    window.dispatchEvent(new Event("screen-size"));
  }
  context.drawImage(bitmap, 0, 0);
  screen.dataset.frame = String(number);
  bitmap.close();
}

// Frames decode in parallel and are drawn in the order they came: one that a later frame overtook while
// decoding is drawn before it, not lost. A frame that does not decode is left out.
function draw(bytes, number) {
  const decoded = createImageBitmap(new Blob([bytes], {type: "image/jpeg"}));
  drawing = drawing.then(() => decoded).then((bitmap) => drawBitmap(bitmap, number), () => {});
}

function showLog(lines, from) {
  const log = $("log");
  if (from === 0) log.textContent = "";
  if (lines.length) log.append((log.textContent ? "\n" : "") + lines.join("\n"));
}

function connect(port) {
  const socket = new WebSocket(`ws://${location.hostname}:${port}/live`);
  socket.binaryType = "arraybuffer";
  socket.addEventListener("message", (event) => {
    if (typeof event.data !== "string") return draw(event.data, ++received);
    const message = JSON.parse(event.data);
    if (message.status) window.dispatchEvent(new CustomEvent("status", {detail: message.status}));
    if (message.log) showLog(message.log, message.from);
  });
  socket.addEventListener("close", async () => {
    // A refusal (too many tabs) or the simulator's end: the status says which, if the server is there.
    try {
      const now = await status();
      if (now.stream.viewers >= now.stream.maxViewers)
        show(`The live screen is refused: at most ${now.stream.maxViewers} tabs watch at once. Close another tab and reload.`, true);
      else setTimeout(() => connect(now.stream.port), 1000);
    } catch {
      show("The simulator has ended: the screen shows its last frame.", true);
    }
  });
}

// The stream opens once the page has loaded, so that it never keeps the page loading.
export async function openStream() {
  const now = await status();
  window.dispatchEvent(new CustomEvent("status", {detail: now}));
  connect(now.stream.port);
}
