/*
 * Holds the music as data: four functions each fill a Song with tempo, lead, groove and note text,
 * and Tracks collects them. Small helpers turn a chord string and a melody string into a section
 * with preset band flags, so a song reads as a list of its parts. Nothing is parsed or checked
 * here; SongRenderer throws when the two strings of a section differ in bar count, so they have to
 * be edited together.
 */
#include "Playlist.h"

namespace {

using Drums = Song::Drums;

// Leaves the other fields at the Section defaults: full drums, bass and comping on, no pad, no
// bells and the song's own lead.
Song::Section Plain(std::string chords, std::string melody) {
    Song::Section section;
    section.chords = std::move(chords);
    section.melody = std::move(melody);
    return section;
}

// Bass and comping stay on; only the drums are thinned out.
Song::Section Intro(std::string chords, std::string melody) {
    Song::Section section = Plain(std::move(chords), std::move(melody));
    section.drums = Drums::Light;
    return section;
}

// Serves for choruses too, as both want the full band. The two flags let a repeat of the same text
// grow by adding bells, then a pad.
Song::Section Verse(std::string chords, std::string melody, bool counter = false, bool pad = false) {
    Song::Section section = Plain(std::move(chords), std::move(melody));
    section.counter = counter;
    section.pad = pad;
    return section;
}

// Swaps the rhythmic chords for a sustained pad under light drums. Without a lead argument the
// renderer falls back to the song's lead.
Song::Section Bridge(std::string chords, std::string melody, std::optional<Instrument> lead = std::nullopt) {
    Song::Section section = Plain(std::move(chords), std::move(melody));
    section.drums = Drums::Light;
    section.comping = false;
    section.pad = true;
    section.counter = true;
    section.lead = lead;
    return section;
}

// The last bar is played as one ringing chord, so it should hold a single chord: with "F,G C" the
// split bar plays as usual and C rings out.
Song::Section Ending(std::string chords, std::string melody) {
    Song::Section section = Plain(std::move(chords), std::move(melody));
    section.pad = true;
    section.counter = true;
    section.ending = true;
    return section;
}

Song SugarMorning() {
    Song song;
    song.title = "Sugar Morning";
    song.bpm = 116;
    song.lead = Instrument::SoftSquare;
    song.groove = Song::Groove::Pop;
    song.comping = Song::Comping::OffbeatStabs;
    song.seed = 101;
    // A split token counts as one bar, so these are eight bars to match the eight of the melody.
    // The first melody bar adds up as 2 + 2 + 3 + 1 = 8 eighths.
    const std::string verseChords = "C G Am F C G F,G C";
    const std::string verse =
        "E5:2 G5:2 C6:3 G5 | B5:2 A5 G5 D5:4 | C6:2 B5 A5 E5:2 A5:2 | G5 F5 E5 F5 A5:4 | "
        "E5:2 G5:2 C6:3 D6 | E6:2 D6 B5 G5:4 | A5:2 F5:2 B5:2 D6:2 | C6:6 r:2";
    const std::string chorusChords = "F G Em Am F G Em,Am Dm,G";
    const std::string chorus =
        "A5:3 A5 C6:2 A5:2 | G5:3 G5 B5:2 G5:2 | E5:2 G5:2 B5:2 G5:2 | A5:4 C6:2 E6:2 | "
        "F6:3 E6 D6:2 C6:2 | D6:3 C6 B5:2 G5:2 | G5:2 B5:2 C6:2 E6:2 | D6:2 C6:2 B5:2 G5:2";
    // The parts add up to 46 bars, or 184 beats, about 95 seconds at 116 bpm. The intro melody
    // rests until a four-note pickup in its last half bar.
    song.sections = {
        Intro("C F C G", "r:8 | r:8 | r:8 | r:4 G5 A5 B5 D6"),
        Verse(verseChords, verse),
        Verse(chorusChords, chorus),
        Verse(verseChords, verse, true),
        Bridge("Am F C G Am F Dm G",
               "C6:4 B5:2 A5:2 | A5:6 G5:2 | G5:4 E5:2 G5:2 | D6:8 | "
               "E6:4 D6:2 C6:2 | C6:4 A5:2 C6:2 | D6:3 C6 A5:2 F5:2 | G5:2 B5:2 D6:2 F6:2"),
        Verse(verseChords, verse, true, true),
        Ending("F,G C", "A5:2 B5:2 D6:4 | C6:8"),
    };
    return song;
}

Song LollipopParade() {
    Song song;
    song.title = "Lollipop Parade";
    song.bpm = 128;
    song.lead = Instrument::Marimba;
    song.groove = Song::Groove::March;
    song.comping = Song::Comping::Backbeat;
    song.seed = 202;
    const std::string verseChords = "F C Dm Bb F C Bb,C F";
    const std::string verse =
        "C5 F5 A5 F5 C6:2 A5:2 | G5 E5 C5 E5 G5:2 r:2 | F5 A5 D6 A5 F5:2 D5:2 | D5 F5 Bb5 A5 G5:2 F5:2 | "
        "C5 F5 A5 C6 F6:2 C6:2 | E6 D6 C6 Bb5 G5:2 E5:2 | F5 G5 Bb5:2 A5 G5 E5:2 | F5:4 r:4";
    const std::string chorusChords = "Bb C Am Dm Gm C F,Dm Gm,C";
    const std::string chorus =
        "D6:3 C6 Bb5:2 F5:2 | E5:2 G5:2 C6:4 | C6:3 Bb5 A5:2 E5:2 | F5:2 A5:2 D6:4 | "
        "D6:2 Bb5:2 G5:2 Bb5:2 | C6:2 E6:2 G6:4 | F6:2 C6:2 D6:2 A5:2 | Bb5:2 G5:2 C6 D6 E6:2";
    // The flute takes over from the marimba for the bridge alone, since a section's lead does not
    // carry on to the next. The 54 bars last about 101 seconds at 128 bpm.
    song.sections = {
        Intro("F F Bb C", "r:8 | r:8 | r:8 | C5:2 E5:2 G5:2 Bb5:2"),
        Verse(verseChords, verse),
        Verse(chorusChords, chorus),
        Verse(verseChords, verse, true),
        Bridge("Dm Bb F C Dm Bb Gm C",
               "A5:4 F5:4 | F5:4 D5:4 | C5:2 F5:2 A5:4 | G5:8 | "
               "A5:4 D6:4 | D6:2 C6:2 Bb5:4 | Bb5:2 A5:2 G5:2 Bb5:2 | C6:4 E5:4",
               Instrument::Flute),
        Verse(chorusChords, chorus, true),
        Verse(verseChords, verse, true, true),
        Ending("Bb,C F", "D6:2 E6:2 G6:4 | F6:8"),
    };
    return song;
}

Song CottonClouds() {
    Song song;
    song.title = "Cotton Clouds";
    song.bpm = 96;
    song.lead = Instrument::Flute;
    song.groove = Song::Groove::Gentle;
    song.comping = Song::Comping::Arpeggio;
    song.seed = 303;
    const std::string verseChords = "G Em C D G Em Am,D G";
    const std::string verse =
        "B4:2 D5:2 G5:3 F#5 | E5:2 G5:2 B5:4 | C6:2 B5 A5 G5:2 E5:2 | F#5:2 A5:2 D5:4 | "
        "B4:2 D5:2 G5:3 A5 | B5:2 G5 E5 B5:4 | C6:2 A5:2 D6:2 F#5:2 | G5:6 r:2";
    const std::string chorusChords = "C D Bm Em C D G,Em Am,D";
    const std::string chorus =
        "E5:2 G5:2 C6:2 E6:2 | D6:3 C6 A5:4 | B5:2 F#5:2 D5:2 F#5:2 | G5:2 E5:2 B5:4 | "
        "C6:2 E6:2 G6:3 E6 | F#6:2 E6 D6 A5:4 | B5:2 D6:2 G5:2 B5:2 | C6:2 A5:2 F#5:2 A5:2";
    // Intro sets light drums, so the section is changed before it joins the list. Its melody is
    // silent, yet the four rests are needed to match the four chord bars.
    Song::Section intro = Intro("G C G D", "r:8 | r:8 | r:8 | r:8");
    intro.drums = Drums::None;
    song.sections = {
        intro,
        Verse(verseChords, verse),
        Verse(chorusChords, chorus, false, true),
        Verse(verseChords, verse, true),
        Verse(chorusChords, chorus, true, true),
        Ending("C,D G", "E6:4 F#6:4 | G6:8"),
    };
    return song;
}

Song CandyRush() {
    Song song;
    song.title = "Candy Rush";
    song.bpm = 140;
    song.lead = Instrument::SawLead;
    song.groove = Song::Groove::Dance;
    song.comping = Song::Comping::OffbeatStabs;
    song.seed = 404;
    const std::string verseChords = "D Bm G A D Bm G,A D";
    const std::string verse =
        "F#5 A5 D6 A5 F#5 A5 D6:2 | D6 C#6 B5 F#5 B5:2 D6:2 | B5 A5 G5 D5 G5:2 B5:2 | A5:2 C#6:2 E6:4 | "
        "F#6:2 E6 D6 A5:2 F#5:2 | B5:2 D6 F#6 E6:2 D6:2 | D6:2 B5:2 C#6:2 E6:2 | D6:4 r:2 A5 C#6";
    const std::string chorusChords = "G A F#m Bm G A Em A";
    const std::string chorus =
        "G5:3 G5 B5:2 D6:2 | C#6:3 C#6 E6:2 C#6:2 | A5:3 A5 C#6:2 F#6:2 | F#6:2 E6:2 D6:2 B5:2 | "
        "B5:2 D6:2 G6:3 F#6 | E6:2 C#6:2 A5:2 E6:2 | G6:2 F#6:2 E6:2 B5:2 | C#6:2 E6:2 A6:2 G6:2";
    // The bridge passes SoftSquare to replace the saw lead for eight bars. With 54 bars at 140 bpm
    // the song lasts about 93 seconds.
    song.sections = {
        Intro("D Bm G A", "r:8 | r:8 | r:8 | r:4 A5 B5 C#6 E6"),
        Verse(verseChords, verse),
        Verse(chorusChords, chorus, false, true),
        Verse(verseChords, verse, true),
        Bridge("Bm G D A Bm G Em A",
               "B5:6 A5:2 | G5:8 | F#5:4 A5:4 | E5:8 | B5:4 D6:4 | G6:6 F#6:2 | E6:4 G6:4 | A6:8",
               Instrument::SoftSquare),
        Verse(chorusChords, chorus, true, true),
        Verse(verseChords, verse, true, true),
        Ending("G,A D", "B5:2 C#6:2 E6:4 | D6:8"),
    };
    return song;
}

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<Song>& Playlist::Tracks() {
    static const std::vector<Song> tracks = {SugarMorning(), LollipopParade(), CottonClouds(), CandyRush()};
    return tracks;
}
