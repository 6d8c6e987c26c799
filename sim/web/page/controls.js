// The hardware buttons and switches; those with a state show the device's, from its status.
import {$, post, run, show} from "./api.js";
import {showOrientation} from "./screen.js";

for (const button of document.querySelectorAll("button[data-line]"))
  button.addEventListener("click", () => run(button.dataset.line));

const nextOrientation = {1: 4, 4: 2, 2: 3, 3: 1};
let device = {orientation: 1, reachability: false, running: true};
let endsTold = 0;

$("rotate").addEventListener("click", () => run("rotate " + (nextOrientation[device.orientation] || 1)));
$("reachability").addEventListener("click", () => run("reachability " + (device.reachability ? "off" : "on")));
$("banner-button").addEventListener("click", () => {
  const text = prompt("The banner's text", "Lunch at one?");
  if (text) run("banner " + text);
});
$("clock").addEventListener("click", async () => {
  window.dispatchEvent(new CustomEvent("status", {detail: await post("/api/clock", {running: !device.running})}));
});

window.addEventListener("status", (event) => {
  device = event.detail;
  showOrientation(device.orientation);
  $("reachability").setAttribute("aria-pressed", String(device.reachability === true));
  $("reachability").disabled = device.reachability === null || device.reachability === undefined;
  $("clock").textContent = device.running ? "Pause clock" : "Run clock";
  // A device process that ended, and what launchd did about it, told once.
  const ended = device.processEnded;
  if (ended && ended.count > endsTold) show(ended.last, true);
  endsTold = ended ? ended.count : 0;
  const iPad = !device.model || device.model === "iPad";
  $("device-note").hidden = iPad;
  $("device-note").textContent = iPad ? "" : `This is an ${device.model}: Trivela is made for the iPad, and stays out of an ${device.model}'s home screen.`;
});
