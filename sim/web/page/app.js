// The live page: each part of it is a module of its own.
import "./screen.js";
import "./controls.js";
import "./side.js";
import "./expect.js";
import {openStream} from "./stream.js";

if (document.readyState === "complete") openStream();
else window.addEventListener("load", openStream);
