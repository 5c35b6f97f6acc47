#!/usr/bin/python3
"""A stand-in for the desktop's notification service on a private session bus, for tests.

It owns org.freedesktop.Notifications, answers Notify with ids 1, 2, ... and prints every call
as one line of JSON ({"method": ..., "args": [...]}) on standard output. It prints "ready" once
it owns the name, and quits after --seconds (30 by default).
"""

import argparse
import json
import sys

from gi.repository import Gio, GLib

INTERFACE = """
<node><interface name='org.freedesktop.Notifications'>
  <method name='Notify'>
    <arg type='s' direction='in'/><arg type='u' direction='in'/><arg type='s' direction='in'/>
    <arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='as' direction='in'/>
    <arg type='a{sv}' direction='in'/><arg type='i' direction='in'/><arg type='u' direction='out'/>
  </method>
  <method name='CloseNotification'><arg type='u' direction='in'/></method>
</interface></node>
"""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=int, default=30)
    options = parser.parse_args()
    node = Gio.DBusNodeInfo.new_for_xml(INTERFACE)
    next_id = [1]

    def on_call(connection, sender, path, interface, method, parameters, invocation):
        args = parameters.unpack()
        print(json.dumps({"method": method, "args": [a if not isinstance(a, dict) else {}
                                                      for a in args]}), flush=True)
        if method == "Notify":
            invocation.return_value(GLib.Variant("(u)", (next_id[0],)))
            next_id[0] += 1
        else:
            invocation.return_value(None)

    def on_bus(connection, name):
        connection.register_object("/org/freedesktop/Notifications", node.interfaces[0],
                                   on_call, None, None)

    def on_name(connection, name):
        print("ready", flush=True)

    Gio.bus_own_name(Gio.BusType.SESSION, "org.freedesktop.Notifications",
                     Gio.BusNameOwnerFlags.NONE, on_bus, on_name, None)
    GLib.timeout_add_seconds(options.seconds, lambda: sys.exit(0))
    GLib.MainLoop().run()


if __name__ == "__main__":
    main()
