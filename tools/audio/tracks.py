"""The game's eight pieces: tracks 0..6 for play, track 7 for the main menu."""

from compose import Track, SLOW, RHYTHMS

BUSY4 = RHYTHMS[4][:4] + [RHYTHMS[4][7]]
CALM4 = SLOW[4] + [RHYTHMS[4][5], RHYTHMS[4][6]]


def morning_field():
    s = {
        "intro": dict(chords=["I", "V", "vi", "IV"], arp="up8", bass="long"),
        # the bright lead sings low: it keeps clear of the harsh band
        "A": dict(chords=["I", "V", "vi", "IV", "I", "V", "IV", "I"],
                  melody=["a", "a2", "a", "b!"], bass="pulse", arp="sparse",
                  drums="pop", range=(60, 79)),
        "A2": dict(chords=["I", "V", "vi", "IV", "I", "V", "IV", "I"],
                   melody=["a", "a2", "a", "b!"], bass="root8", arp="up8",
                   drums="pop", echo="third", range=(60, 79)),
        "B": dict(chords=["IV", "V", "iii", "vi", "ii", "V", "IV", "V"],
                  melody=["c", "c", "d", "e!"], rhythms=CALM4, bass="walk",
                  arp="broken", drums="half", range=(62, 81)),
        "break": dict(chords=["vi", "IV", "ii", "V"], arp="sparse", bass="long"),
        "outro": dict(chords=["IV", "V", "I", "I"], melody=["a", "b!"],
                      bass="pulse", arp="up8", drums="pop"),
    }
    return Track("Morning Field", "C", "major", 120,
                 dict(lead="pulse25", pad="saw", bass="saw", arp="bell", lead_cutoff=9.0),
                 ["intro", "A", "A2", "B", "break", "A2", "outro"], s, seed=101)


def night_circuit():
    s = {
        "intro": dict(chords=["i", "bVI", "bIII", "bVII"], arp="wave16",
                      bass="drive", drums="four", fill=True),
        "A": dict(chords=["i", "bVI", "bIII", "bVII", "i", "bVI", "iv", "V"],
                  melody=["a", "a2", "a", "b!"], rhythms=BUSY4, bass="drive",
                  arp="wave16", drums="four"),
        "B": dict(chords=["iv", "i", "bVI", "bIII", "iv", "i", "bVI", "V"],
                  melody=["c", "c2", "c", "d!"], bass="root8", arp="up8",
                  drums="drive", range=(69, 88)),
        "break": dict(chords=["bVI", "bVII", "i", "i"], arp="wave16",
                      bass="long", melody=None),
        "outro": dict(chords=["i", "bVI", "V", "i"], melody=["a", "b!"],
                      bass="drive", arp="wave16", drums="four"),
    }
    return Track("Night Circuit", "A", "minor", 132,
                 dict(lead="square", pad="square", bass="saw", arp="pluck",
                      lead_cutoff=11.0, lead_detunes=(0, 2)),
                 ["intro", "A", "B", "break", "A", "B", "outro"], s, seed=202,
                 bass_volume=30, pad_volume=14, trim=-1.0)


def garden_waltz():
    s = {
        "intro": dict(chords=["I", "vi", "ii", "V"], arp="waltz", bass="waltz"),
        "A": dict(chords=["I", "vi", "ii", "V", "I", "vi", "IV", "V"],
                  melody=["a", "a2", "a", "b!"], bass="waltz", arp="waltz",
                  drums="waltz"),
        "A2": dict(chords=["I", "vi", "ii", "V", "I", "vi", "IV", "I"],
                   melody=["a", "a2", "a", "b!"], bass="waltz", arp="waltz",
                   drums="waltz2", echo="third"),
        "B": dict(chords=["IV", "I", "ii", "V", "IV", "iii", "ii", "V"],
                  melody=["c", "c", "d", "e!"], bass="waltz", arp="waltz",
                  drums="waltz", range=(65, 84)),
        "break": dict(chords=["vi", "iii", "IV", "V", "vi", "iii", "ii", "V"],
                      arp="waltz", bass="long"),
        "outro": dict(chords=["IV", "V", "I", "I"], melody=["a", "b!"],
                      bass="waltz", arp="waltz"),
    }
    return Track("Garden Waltz", "F", "major", 144,
                 dict(lead="pulse12", pad="flute", bass="triangle", arp="bell",
                      lead_vibrato=(6, 14, 30), lead_cutoff=12.0),
                 ["intro", "A", "A2", "B", "break", "A2", "B", "A2", "outro"], s,
                 beats=3, seed=303, echo="echo", bass_volume=36, pad_volume=32,
                 levels=dict(A=-4.0, A2=0.0, intro=-11.0, outro=-2.0))


def rainy_puzzle():
    s = {
        "intro": dict(chords=["i7", "IV7", "i7", "IV7"], arp="sparse",
                      bass="long", drums="soft", crash=False),
        "A": dict(chords=["i7", "IV7", "i7", "IV7", "bIII", "bVII", "iv7", "V"],
                  melody=["a", "a2", "a", "b!"], rhythms=CALM4, bass="walk",
                  arp="sparse", drums="shuffle"),
        "B": dict(chords=["bVI", "bVII", "i7", "i7", "bVI", "bVII", "iv7", "V"],
                  melody=["c", "c", "d", "e!"], rhythms=CALM4, bass="walk",
                  arp="broken", drums="shuffle", echo="third", range=(67, 86)),
        "outro": dict(chords=["i7", "IV7", "iv7", "i"], melody=["a", "b!"],
                      bass="walk", drums="soft", crash=False),
    }
    return Track("Rainy Puzzle", "D", "dorian", 92,
                 dict(lead="reed", pad="reed", bass="triangle", arp="marimba",
                      lead_vibrato=(5, 12, 50), lead_cutoff=14.0),
                 ["intro", "A", "B", "A", "outro"], s, seed=404, swing=True,
                 pad_volume=24)


def crystal_caves():
    s = {
        "intro": dict(chords=["i", "bVI", "iv", "V"], arp="wave16", bass="long",
                      arp_volume=36),
        "A": dict(chords=["i", "bVI", "iv", "V", "i", "bVI", "bVII", "V"],
                  melody=["a", "a2", "a", "b!"], rhythms=CALM4, bass="half",
                  arp="wave16", drums="half", arp_volume=34),
        "B": dict(chords=["bVI", "bIII", "bVII", "i", "bVI", "bIII", "iv", "V"],
                  melody=["c", "c2", "c", "d!"], bass="half", arp="up8",
                  drums="break", range=(66, 86), echo="third"),
        "break": dict(chords=["bVI", "iv", "bVII", "V"], arp="sparse", bass="long"),
        "outro": dict(chords=["i", "iv", "V", "i"], melody=["a", "b!"],
                      bass="long", arp="wave16", arp_volume=34),
    }
    return Track("Crystal Caves", "E", "minor", 108,
                 dict(lead="organ", pad="pulse12", bass="square", arp="glass",
                      lead_cutoff=16.0, lead_detunes=(0, 1, -1)),
                 ["intro", "A", "B", "break", "A", "B", "outro"], s, seed=505,
                 bass_volume=30, pad_volume=26, levels=dict(A=0.0))


def sunny_harbour():
    s = {
        "intro": dict(chords=["I", "bVII", "IV", "I"], arp="broken", bass="sync",
                      drums="pop"),
        "A": dict(chords=["I", "bVII", "IV", "I", "I", "bVII", "IV", "V"],
                  melody=["a", "a2", "a", "b!"], bass="sync", arp="broken",
                  drums="pop"),
        "B": dict(chords=["IV", "I", "bVII", "I", "IV", "I", "ii", "V"],
                  melody=["c", "c", "d", "e!"], rhythms=BUSY4, bass="root8",
                  arp="up8", drums="break", range=(67, 86)),
        "break": dict(chords=["IV", "bVII", "ii", "V"], arp="sparse", bass="long"),
        "outro": dict(chords=["IV", "bVII", "I", "I"], melody=["a", "b!"],
                      bass="sync", arp="broken", drums="pop"),
    }
    return Track("Sunny Harbour", "G", "mixolydian", 124,
                 dict(lead="saw", pad="organ", bass="organ", arp="marimba",
                      lead_vibrato=(4, 8, 40), lead_cutoff=12.0),
                 ["intro", "A", "B", "break", "A", "B", "A", "outro"], s, seed=606,
                 echo="echo", levels=dict(A=0.0))


def last_stand():
    s = {
        "intro": dict(chords=["i", "bVII", "bVI", "V"], arp="wave16", bass="drive",
                      drums="drive"),
        "A": dict(chords=["i", "bVII", "bVI", "V", "i", "bVII", "bVI", "V"],
                  melody=["a", "a2", "a", "b!"], rhythms=BUSY4, bass="drive",
                  arp="wave16", drums="drive"),
        "B": dict(chords=["iv", "bVII", "bIII", "bVI", "iv", "i", "bII", "V"],
                  melody=["c", "c2", "c", "d!"], rhythms=BUSY4, bass="root8",
                  arp="wave16", drums="four", range=(69, 88), echo="third"),
        "break": dict(chords=["bVI", "bVII", "iv", "V"], arp="wave16", bass="long"),
        "outro": dict(chords=["i", "bVI", "V", "i"], melody=["a", "b!"],
                      bass="drive", arp="wave16", drums="drive"),
    }
    return Track("Last Stand", "C", "minor", 144,
                 dict(lead="brass", pad="brass", bass="saw", arp="pluck",
                      lead_cutoff=2.0, lead_detunes=(0, 3)),
                 ["intro", "A", "B", "A", "break", "B", "A", "outro"], s, seed=707,
                 bass_volume=26, pad_volume=24, levels=dict(A=0.0))


def menu_theme():
    s = {
        "intro": dict(chords=["IM7", "vi7", "IVM7", "V"], arp="up8", bass="long"),
        "A": dict(chords=["I", "iii", "IV", "V", "I", "iii", "IV", "I"],
                  melody=["a", "a2", "a", "b!"], rhythms=CALM4, bass="half",
                  arp="up8", drums="soft", crash=False),
        "B": dict(chords=["vi", "IV", "I", "V", "vi", "IV", "ii", "V"],
                  melody=["c", "c", "d", "e!"], bass="pulse", arp="broken",
                  drums="pop", range=(67, 86)),
        "A2": dict(chords=["I", "iii", "IV", "V", "I", "iii", "IV", "I"],
                   melody=["a", "a2", "a", "b!"], rhythms=CALM4, bass="pulse",
                   arp="up8", drums="pop", echo="third"),
        "C": dict(chords=["ii", "V", "iii", "vi", "IV", "I", "ii", "V"],
                  melody=["f", "f2", "f", "g!"], rhythms=CALM4, bass="long",
                  arp="sparse", range=(62, 81)),
        "outro": dict(chords=["IV", "V", "iii", "vi", "ii", "V", "IM7", "I"],
                      melody=["a", "a2", "a", "b!"], rhythms=CALM4, bass="long",
                      arp="up8"),
    }
    return Track("Talvor", "Eb", "major", 100,
                 dict(lead="pulse25", pad="pulse25", bass="triangle", arp="bell",
                      lead_vibrato=(5, 12, 40), lead_cutoff=22.0,
                      lead_detunes=(0, 1, -1)),
                 ["intro", "A", "B", "A2", "C", "B", "A2", "outro"], s, seed=808,
                 fade_bars=4, tail_bars=2, pad_volume=40, bass_volume=28,
                 arp_volume=50,
                 levels=dict(A=0.0, A2=0.0, outro=0.0))


TRACKS = [morning_field, night_circuit, garden_waltz, rainy_puzzle,
          crystal_caves, sunny_harbour, last_stand, menu_theme]
