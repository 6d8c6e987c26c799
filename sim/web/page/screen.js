// The device in the hand: the frame turns with the device so that its interface reads upright, and the
// mouse is a finger whose point is turned back into the screen's own coordinates.
import {$, run} from "./api.js";

const screen = $("screen");
// The device's orientation (1 portrait, 2 upside down, 3 home button on the right, 4 on the left) as the
// turn of the frame on the page, in degrees clockwise.
const turns = {1: 0, 2: 180, 3: -90, 4: 90};
let turn = 0;

export function showOrientation(orientation) {
  const degrees = turns[orientation] ?? 0;
  if (degrees === turn) return;
  turn = degrees;
  $("bezel").style.transform = `rotate(${degrees}deg)`;
  $("bezel").dataset.turn = String(degrees);
}

// A point of the page as a point of the screen, in device points.
function screenPoint(event) {
  const box = screen.getBoundingClientRect();
  const dx = event.clientX - (box.left + box.width / 2), dy = event.clientY - (box.top + box.height / 2);
  const radians = -turn * Math.PI / 180;
  const x = dx * Math.cos(radians) - dy * Math.sin(radians), y = dx * Math.sin(radians) + dy * Math.cos(radians);
  const width = screen.width, height = screen.height;
  const px = Math.round((x / screen.offsetWidth + 0.5) * width), py = Math.round((y / screen.offsetHeight + 0.5) * height);
  return `${Math.max(0, Math.min(width, px))} ${Math.max(0, Math.min(height, py))}`;
}

// Down, moves and up reach the device as they happen, so a click is a tap, a hold a press and a drag a
// drag, with the user's own timing.
let touching = false, lastMove = 0;
screen.addEventListener("mousedown", (event) => { touching = true; run("touch down " + screenPoint(event)); event.preventDefault(); });
screen.addEventListener("mousemove", (event) => {
  if (!touching || event.timeStamp - lastMove < 30) return;
  lastMove = event.timeStamp;
  run("touch move " + screenPoint(event));
});
window.addEventListener("mouseup", (event) => { if (touching) { touching = false; run("touch up " + screenPoint(event)); } });
