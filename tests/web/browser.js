// Debian's Chromium, headless, driven through the DevTools protocol over a pipe (no port, no
// WebSocket): a page of its own for each test, its events, and the commands the tests need.
'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

// Flags that keep Chromium from reaching out to a network that is not there.
const QuietFlags = [
  '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--disable-default-apps', '--mute-audio',
];

class Browser {
  // `preferences`, when given, is written into the profile before Chromium starts.
  static launch({ preferences } = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'bloxen-web-test-'));
    if (preferences) {
      fs.mkdirSync(path.join(profile, 'Default'));
      fs.writeFileSync(path.join(profile, 'Default', 'Preferences'), JSON.stringify(preferences));
    }
    const flags = [...QuietFlags, '--remote-debugging-pipe', '--user-data-dir=' + profile];
    // Chromium will not start as root with its sandbox; users are not root.
    if (process.getuid?.() === 0) flags.push('--no-sandbox');
    const executable = process.env.CHROMIUM || 'chromium';
    const child = spawn(executable, flags, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    return new Browser(child, profile);
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 0;
    this.replies = new Map();
    this.listeners = new Set();
    this.log = '';
    child.stderr.on('data', (data) => { this.log = (this.log + data).slice(-20000); });
    this.exited = new Promise((resolve) => child.on('exit', resolve));
    this.exited.then(() => {
      for (const { reject } of this.replies.values()) reject(new Error('Chromium ended:\n' + this.log));
      this.replies.clear();
    });
    let pending = Buffer.alloc(0);
    child.stdio[4].on('data', (data) => {
      pending = Buffer.concat([pending, data]);
      for (let end; (end = pending.indexOf(0)) >= 0; pending = pending.subarray(end + 1))
        this.receive(JSON.parse(pending.subarray(0, end).toString()));
    });
  }

  receive(message) {
    if (message.id === undefined) {
      for (const listener of this.listeners) listener(message);
      return;
    }
    const reply = this.replies.get(message.id);
    this.replies.delete(message.id);
    if (message.error) reply.reject(new Error(`${reply.method}: ${message.error.message}`));
    else reply.resolve(message.result);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = ++this.nextId;
    this.child.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + '\0');
    return new Promise((resolve, reject) => this.replies.set(id, { resolve, reject, method }));
  }

  // Resolves with the first browser-wide event `method` for which `accept` holds.
  nextEvent(method, accept = () => true) {
    return new Promise((resolve) => {
      const listener = (message) => {
        if (message.sessionId || message.method !== method || !accept(message.params)) return;
        this.listeners.delete(listener);
        resolve(message.params);
      };
      this.listeners.add(listener);
    });
  }

  // A new tab, `width` x `height` CSS pixels at one device pixel each.
  async newPage({ width = 1000, height = 700 } = {}) {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, targetId, sessionId);
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    await page.send('Emulation.setDeviceMetricsOverride',
                    { width, height, deviceScaleFactor: 1, mobile: false });
    return page;
  }

  // Ends Chromium as its own menu would, killing it only when it does not end in 10 seconds.
  async close() {
    this.send('Browser.close').catch(() => {});
    const killer = setTimeout(() => this.child.kill('SIGKILL'), 10000);
    await this.exited;
    clearTimeout(killer);
    fs.rmSync(this.profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  }
}

class Page {
  constructor(browser, targetId, sessionId) {
    this.browser = browser;
    this.targetId = targetId;
    this.sessionId = sessionId;
    this.errors = [];
    browser.listeners.add((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Runtime.exceptionThrown')
        this.errors.push(message.params.exceptionDetails.exception?.description ??
                         message.params.exceptionDetails.text);
    });
  }

  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  // Resolves with the first event `method` of this page for which `accept` holds.
  nextEvent(method, accept = () => true) {
    return new Promise((resolve) => {
      const listener = (message) => {
        if (message.sessionId !== this.sessionId || message.method !== method) return;
        if (!accept(message.params)) return;
        this.browser.listeners.delete(listener);
        resolve(message.params);
      };
      this.browser.listeners.add(listener);
    });
  }

  async open(url) {
    const loaded = this.nextEvent('Page.loadEventFired');
    await this.send('Page.navigate', { url });
    await loaded;
  }

  // The value of a JavaScript expression in the page (awaited when it is a promise).
  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send(
      'Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (exceptionDetails)
      throw new Error(`${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    return result.value;
  }

  // Waits, up to `timeoutMs`, until the expression is true in the page (a page that is being
  // replaced by the next counts as false).
  async waitFor(expression, timeoutMs = 10000) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      if (await this.evaluate(expression).catch(() => false)) return;
      if (Date.now() > deadline) throw new Error(`timed out waiting for ${expression}`);
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
  }

  // Chooses `file` in the file input that `selector` finds, as a person would in its dialog.
  async chooseFile(selector, file) {
    const { root } = await this.send('DOM.getDocument');
    const { nodeId } = await this.send('DOM.querySelector', { nodeId: root.nodeId, selector });
    await this.send('DOM.setFileInputFiles', { nodeId, files: [file] });
  }

  // Clicks what `selector` finds and resolves with the path of the file it downloads into
  // `folder`.
  async download(selector, folder) {
    await this.browser.send('Browser.setDownloadBehavior',
                            { behavior: 'allow', downloadPath: folder, eventsEnabled: true });
    const begun = this.browser.nextEvent('Browser.downloadWillBegin');
    const done = this.browser.nextEvent('Browser.downloadProgress', (p) => p.state !== 'inProgress');
    await this.evaluate(`document.querySelector(${JSON.stringify(selector)}).click()`);
    const { suggestedFilename } = await begun;
    const { state } = await done;
    if (state !== 'completed') throw new Error(`the download ended ${state}`);
    return path.join(folder, suggestedFilename);
  }

  // A PNG of the page's pixels in the rectangle (CSS pixels, here one device pixel each).
  async screenshot(clip) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png', clip: { ...clip, scale: 1 } });
    return Buffer.from(data, 'base64');
  }

  bringToFront() {
    return this.browser.send('Target.activateTarget', { targetId: this.targetId });
  }

  close() {
    return this.browser.send('Target.closeTarget', { targetId: this.targetId });
  }
}

module.exports = { Browser };
