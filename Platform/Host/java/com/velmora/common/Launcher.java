package com.velmora.common;

import java.io.File;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Locale;
import java.util.Map;

/**
 * Runs libmjgame.so headless the way the Android host does: library load, the renderer start with a
 * surface size, then one frame a step with simulated time, touches and the back key from a script.
 *
 * <pre>
 * Launcher --lib libmjgame.so --resources DIR [--writable DIR] [--size WxH] [--frames N] [--dt S]
 *          [--answer Name=Value]... [--script "F:cmd ...; ..."]
 * </pre>
 * Script commands run before frame F (0 is the first frame): "down|move|up|cancel ID X Y" (a touch in
 * surface pixels, origin top left), "back" (the back key) and "surface" (the surface was created
 * again, as after a return from the background: nativeInit once more).
 * The engine runs on its manual clock, so the library sees exactly the simulated time.
 * Exit status: 0 done, 1 the library could not be loaded or lacks an entry point, 2 bad arguments.
 */
public final class Launcher {
    private static final class Event {
        final int frame;
        final String command;
        final int id;
        final float x;
        final float y;

        Event(int frame, String command, int id, float x, float y) {
            this.frame = frame;
            this.command = command;
            this.id = id;
            this.x = x;
            this.y = y;
        }
    }

    private static final class UsageException extends Exception {
        UsageException(String message) {
            super(message);
        }
    }

    private String libPath;
    private String resources;
    private String writable;
    private int width = 960;
    private int height = 640;
    private int frames = 300;
    private float dt = 1.0f / 60.0f;
    private final Map<String, String> answers = new LinkedHashMap<>();
    private final List<Event> script = new ArrayList<>();
    private int touches;
    private int backKeys;
    private int surfaces;
    private int hostCallsShown;

    public static void main(String[] args) {
        Launcher launcher = new Launcher();
        try {
            launcher.parse(args);
        } catch (UsageException e) {
            System.out.println("Launcher: " + e.getMessage());
            System.out.println("Launcher: usage: --lib PATH --resources DIR [--writable DIR] [--size WxH]"
                    + " [--frames N] [--dt S] [--answer Name=Value]... [--script \"F:cmd ...; ...\"]");
            System.exit(2);
        }
        System.exit(launcher.run());
    }

    private static void say(String line) {
        System.out.println("Launcher: " + line);
        System.out.flush();
    }

    private void parse(String[] args) throws UsageException {
        for (int i = 0; i < args.length; ++i) {
            String option = args[i];
            if (i + 1 >= args.length) throw new UsageException("missing value for " + option);
            String value = args[++i];
            switch (option) {
                case "--lib": libPath = value; break;
                case "--resources": resources = value; break;
                case "--writable": writable = value; break;
                case "--size": parseSize(value); break;
                case "--frames": frames = parseInt(option, value, 0); break;
                case "--dt": dt = parseSeconds(value); break;
                case "--answer": parseAnswer(value); break;
                case "--script": parseScript(value); break;
                default: throw new UsageException("unknown option " + option);
            }
        }
        if (libPath == null) throw new UsageException("--lib is required");
        if (resources == null) throw new UsageException("--resources is required");
        for (Event e : script) {
            if (e.frame >= frames) {
                throw new UsageException("script event at frame " + e.frame + " is past the last frame " + (frames - 1));
            }
        }
    }

    private static int parseInt(String what, String value, int min) throws UsageException {
        try {
            int n = Integer.parseInt(value.trim());
            if (n >= min) return n;
        } catch (NumberFormatException e) {
            // reported below
        }
        throw new UsageException("bad " + what + " '" + value + "'");
    }

    private static float parseFloat(String what, String value) throws UsageException {
        try {
            float f = Float.parseFloat(value.trim());
            if (!Float.isNaN(f) && !Float.isInfinite(f)) return f;
        } catch (NumberFormatException e) {
            // reported below
        }
        throw new UsageException("bad " + what + " '" + value + "'");
    }

    private void parseSize(String value) throws UsageException {
        String[] parts = value.toLowerCase(Locale.ROOT).split("x");
        if (parts.length != 2) throw new UsageException("bad --size '" + value + "' (want WxH)");
        width = parseInt("--size", parts[0], 1);
        height = parseInt("--size", parts[1], 1);
    }

    private static float parseSeconds(String value) throws UsageException {
        float s = parseFloat("--dt", value);
        if (s <= 0) throw new UsageException("bad --dt '" + value + "'");
        return s;
    }

    private void parseAnswer(String value) throws UsageException {
        int eq = value.indexOf('=');
        if (eq <= 0) throw new UsageException("bad --answer '" + value + "' (want Name=Value)");
        answers.put(value.substring(0, eq), value.substring(eq + 1));
    }

    private void parseScript(String value) throws UsageException {
        for (String item : value.split(";")) {
            item = item.trim();
            if (item.isEmpty()) continue;
            int colon = item.indexOf(':');
            if (colon <= 0) throw new UsageException("bad script item '" + item + "' (want F:cmd)");
            int frame = parseInt("script frame", item.substring(0, colon), 0);
            String[] words = item.substring(colon + 1).trim().split("\\s+");
            String command = words[0];
            switch (command) {
                case "down":
                case "move":
                case "up":
                case "cancel":
                    if (words.length != 4) throw new UsageException("bad script item '" + item + "' (want " + command + " ID X Y)");
                    script.add(new Event(frame, command, parseInt("touch id", words[1], 0),
                            parseFloat("touch x", words[2]), parseFloat("touch y", words[3])));
                    break;
                case "back":
                case "surface":
                    if (words.length != 1) throw new UsageException("bad script item '" + item + "'");
                    script.add(new Event(frame, command, 0, 0, 0));
                    break;
                default:
                    throw new UsageException("unknown script command '" + command + "'");
            }
        }
        script.sort((a, b) -> Integer.compare(a.frame, b.frame));  // stable: same-frame items keep their order
    }

    private void setHostAnswers() {
        Map<String, String> device = new LinkedHashMap<>();
        device.put("GetPhoneNum", "13800138000");
        device.put("GetNetStatusName", "WIFI");
        device.put("GetMacAddr", "00:11:22:33:44:55");
        device.put("GetDeviceUserName", "vxhost");
        device.put("GetOsVersion", "4.4.2");
        device.put("CanSendSMS", "1");
        device.put("GetNetWorkOperator", "1");
        device.put("GetScreenWidth", Integer.toString(width));
        device.put("GetScreenHeight", Integer.toString(height));
        device.put("CanOpenApp", "0");
        device.put("CheckNickNameCorrect", "1");
        device.putAll(answers);
        for (Map.Entry<String, String> e : device.entrySet()) AndroidApi.setAnswer(e.getKey(), e.getValue());
        say("host answers set: " + device.size() + " " + device);
    }

    private int run() {
        String lib = new File(libPath).getAbsolutePath();
        say("load library " + lib);
        try {
            System.load(lib);
        } catch (UnsatisfiedLinkError e) {
            say("cannot load the library: " + e.getMessage());
            return 1;
        }
        setHostAnswers();
        final int[] result = {0};
        Thread gl = new Thread(() -> {
            try {
                result[0] = render();
            } catch (UnsatisfiedLinkError e) {
                say("the library lacks an entry point: " + e.getMessage());
                result[0] = 1;
            }
        }, "GLThread");
        gl.start();
        try {
            gl.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            return 1;
        }
        return result[0];
    }

    // The renderer thread: surface, then frames; this is the engine thread.
    private int render() {
        String root = new File(resources).getAbsolutePath();
        say("paths: resources " + root + ", writable " + (writable == null ? "(engine default)" : writable)
                + "; engine on its manual clock");
        VxRenderer.nativeSetPaths(root, writable);
        VxRenderer.nativeUseManualClock();
        surface();
        say(String.format(Locale.ROOT, "frames: %d at dt %.6f s on thread %s", frames, dt,
                Thread.currentThread().getName()));
        int next = 0;
        for (int frame = 0; frame < frames; ++frame) {
            while (next < script.size() && script.get(next).frame == frame) play(script.get(next++));
            VxRenderer.nativeRender(dt);
            showHostCalls(frame);
        }
        say(String.format(Locale.ROOT,
                "done: %d frames, %.3f s simulated, %d surface(s), %d touch event(s), %d back key(s), %d host call(s)",
                frames, frames * (double) dt, surfaces, touches, backKeys, AndroidApi.getCallCount()));
        return 0;
    }

    private void surface() {
        ++surfaces;
        say("renderer init " + width + "x" + height + (surfaces > 1 ? " (surface created again)" : ""));
        VxRenderer.nativeInit(width, height);
    }

    private void play(Event e) {
        String where = String.format(Locale.ROOT, "%d (%.1f, %.1f)", e.id, e.x, e.y);
        switch (e.command) {
            case "down": say("frame " + e.frame + ": touch down " + where); VxRenderer.nativeTouchesBegin(e.id, e.x, e.y); ++touches; break;
            case "move": say("frame " + e.frame + ": touch move " + where); VxRenderer.nativeTouchesMove(e.id, e.x, e.y); ++touches; break;
            case "up": say("frame " + e.frame + ": touch up " + where); VxRenderer.nativeTouchesEnd(e.id, e.x, e.y); ++touches; break;
            case "cancel": say("frame " + e.frame + ": touch cancel " + where); VxRenderer.nativeTouchesCancel(e.id, e.x, e.y); ++touches; break;
            case "back": say("frame " + e.frame + ": back key"); VxRenderer.nativeKeyBack(); ++backKeys; break;
            case "surface": say("frame " + e.frame + ": surface lost"); surface(); break;
            default: break;
        }
    }

    // Host methods the library called during the frame.
    private void showHostCalls(int frame) {
        int count = AndroidApi.getCallCount();
        for (; hostCallsShown < count; ++hostCallsShown) {
            String[] call = AndroidApi.getCall(hostCallsShown);
            StringBuilder line = new StringBuilder("frame " + frame + ": host call " + call[0] + "(");
            for (int i = 1; i < call.length; ++i) {
                if (i > 1) line.append(", ");
                line.append('"').append(call[i]).append('"');
            }
            say(line.append(')').toString());
        }
    }
}
