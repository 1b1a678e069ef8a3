#!/usr/bin/env python3
"""Writes C++ method lists from the C++ header that widl makes of the IDL.

  forward  HEADER OUT --interface I:ptr ... [--via Method:ptr ...] [--skip M,M,...]
      one override per method of the interfaces, passing its arguments to the same method
      of the pointer named for its interface (or for the method itself).
  passon   HEADER OUT --interface I [--skip M,M,...]
      one override per method of I, passing it unchanged to the inner object of that
      interface (through the class's PassOn).
  notimpl  HEADER OUT
      for every interface of the header, a template NotImpl_I<Leaf> that answers each of
      the interface's own methods with E_NOTIMPL and derives from the template of its base
      interface, down to IDispatch or IUnknown, which the implementing class supplies.
"""
import argparse
import re
import sys

INTERFACE = re.compile(r'^(\w+) : public (\w+)\n\{\n(.*?)\n\};', re.S | re.M)
METHOD = re.compile(r'virtual HRESULT STDMETHODCALLTYPE (\w+)\(\s*(.*?)\) = 0;', re.S)


def parse(header):
    text = open(header, encoding='utf-8').read()
    # Only the C++ declarations: the C vtable structs follow "#else".
    interfaces = {}
    order = []
    for name, base, body in INTERFACE.findall(text):
        methods = []
        for method, params in METHOD.findall(body):
            params = ' '.join(params.split())
            plist = [] if params in ('', 'void') else [p.strip() for p in params.split(',')]
            args = []
            for p in plist:
                p = re.sub(r'\s*=\s*[^=]+$', '', p)  # default values stay with the declaration
                m = re.match(r'(.*?)(\w+)$', p)
                args.append((m.group(1).strip(), m.group(2)))
            methods.append((method, args))
        interfaces[name] = (base, methods)
        order.append(name)
    return interfaces, order


def signature(args, named=True):
    if named:
        return ', '.join(f'{t} {n}' for t, n in args)
    return ', '.join(t for t, _ in args)


def forward(interfaces, options):
    pointers = dict(i.split(':') for i in options.interface)
    via = dict(v.split(':') for v in options.via)
    skip = set(filter(None, ','.join(options.skip).split(',')))
    out = ['// Generated from the type library; do not edit.']
    count = 0
    for name, pointer in pointers.items():
        if name not in interfaces:
            sys.exit(f'unknown interface {name}')
        for method, args in interfaces[name][1]:
            if method in skip:
                continue
            target = via.get(method, pointer)
            call = ', '.join(['&' + name + '::' + method] + [n for _, n in args])
            out.append(f'STDMETHODIMP {method}({signature(args)}) override {{ '
                       f'return this->Forward(this->Glue().{target}, {call}); }}')
            count += 1
    out.append(f'static constexpr int kForwardedMethodCount = {count};')
    return out


def passon(interfaces, options):
    skip = set(filter(None, ','.join(options.skip).split(',')))
    out = ['// Generated from the type library; do not edit.']
    for name in options.interface:
        for method, args in interfaces[name][1]:
            if method in skip:
                continue
            call = ', '.join(['&' + name + '::' + method] + [n for _, n in args])
            out.append(f'STDMETHODIMP {method}({signature(args)}) override {{ return this->PassOn({call}); }}')
    return out


def notimpl(interfaces, order):
    out = ['// Generated from the type library; do not edit.', '#pragma once', '#include "QuillAll.h"',
           '#include "host_extra.h"', '']
    for name in order:
        base, methods = interfaces[name]
        parent = 'I' if base in ('IDispatch', 'IUnknown') else f'NotImpl_{base}<I>'
        if base not in ('IDispatch', 'IUnknown') and base not in interfaces:
            continue
        out.append(f'template <class I = {name}>')
        out.append(f'class NotImpl_{name} : public {parent} {{')
        out.append('public:')
        for method, args in methods:
            out.append(f'    STDMETHODIMP {method}({signature(args, named=False)}) override {{ return E_NOTIMPL; }}')
        out.append('};')
        out.append('')
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('mode', choices=['forward', 'passon', 'notimpl'])
    parser.add_argument('out')
    parser.add_argument('headers', nargs='+')
    parser.add_argument('--interface', action='append', default=[])
    parser.add_argument('--via', action='append', default=[])
    parser.add_argument('--skip', action='append', default=[])
    options = parser.parse_args()
    interfaces, order = {}, []
    for header in options.headers:
        found, names = parse(header)
        interfaces.update(found)
        order += names
    if options.mode == 'forward':
        lines = forward(interfaces, options)
    elif options.mode == 'passon':
        lines = passon(interfaces, options)
    else:
        lines = notimpl(interfaces, order)
    with open(options.out, 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
