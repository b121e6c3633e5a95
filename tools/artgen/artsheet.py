"""Writes assets/Scenes/ArtSheet.json: every picture under assets/Sprites laid out on one page,
grouped by folder, rides standing on board tiles the way the board shows them."""
import json
import os
import re

import rides

CELL = {'Rides': 2.8, 'Board': 2.8, 'People': 1.4, 'Santa': 2.8, 'Fx': 2.24, 'UI': 2.24}
COLUMNS = {'Rides': 8, 'Board': 8, 'People': 16, 'Santa': 8, 'Fx': 10, 'UI': 10}
ORDER = ['Rides', 'Board', 'People', 'Santa', 'Fx', 'UI']
RIDE_LIFT = (rides.GROUND_Y - rides.CANVAS / 2) / 100.0   # world units from picture centre to base centre


def svg_size(path):
    with open(path, encoding='utf-8') as f:
        head = f.read(300)
    m = re.search(r'width="(\d+)" height="(\d+)"', head)
    return int(m.group(1)), int(m.group(2))


def sprite(name, path, x, y, z, scale=1.0, order=0):
    return {'name': name, 'position': [round(x, 3), round(y, 3), z], 'scale': [round(scale, 4), round(scale, 4), 1],
            'components': [{'type': 'SpriteRenderer', 'sprite': path, 'sortingOrder': order}]}


def generate(sprites_dir, scene_path):
    objects = []
    y = 0.0
    for group in ORDER:
        folder = os.path.join(sprites_dir, group)
        if not os.path.isdir(folder):
            continue
        names = sorted(f[:-4] for f in os.listdir(folder) if f.endswith('.svg'))
        cell, cols = CELL[group], COLUMNS[group]
        x0 = -cols * cell / 2 + cell / 2
        children = []
        for i, name in enumerate(names):
            slot = i
            m = re.match(r'Ride_T(\d\d)(?:_S(\d))?$', name)
            if group == 'Rides' and m:
                slot = int(m.group(1)) * cols + int(m.group(2) or 0)     # a row per tier, a column per skin
            cx = x0 + (slot % cols) * cell
            cy = y - (slot // cols) * cell - cell / 2
            i = slot
            res = 'Sprites/%s/%s' % (group, name)
            w, h = svg_size(os.path.join(folder, name + '.svg'))
            if group == 'Rides':
                tile_scale = cell * 0.9 / 2.56
                children.append(sprite('Tile_' + name, 'Sprites/Board/Tile_0', cx, cy - 0.5, 10, tile_scale, 0))
                children.append(sprite(name, res, cx, cy - 0.5 + RIDE_LIFT * tile_scale, 5, tile_scale, 1))
            else:
                fit = min(1.0, cell * 0.92 / (max(w, h) / 100.0))
                children.append(sprite(name, res, cx, cy, 5, fit, 1))
        rows = i // cols + 1
        objects.append({'name': group, 'children': children})
        y -= rows * cell + 0.8
    height = -y
    camera = {'name': 'Main Camera', 'position': [0, round(-height / 2, 3), -10],
              'components': [{'type': 'Camera', 'orthographicSize': round(height / 2 + 0.5, 3),
                              'backgroundColor': '#9fd3f0'}]}
    scene = {'name': 'ArtSheet', 'objects': [camera] + objects}
    os.makedirs(os.path.dirname(scene_path), exist_ok=True)
    with open(scene_path, 'w', encoding='utf-8', newline='\n') as f:
        json.dump(scene, f, indent=1)
        f.write('\n')
    return scene_path
