"""The game's sound effects: one WAV per clip of the music manager's table
(named after the clip field, e.g. coinClip.wav), the menu button click, and a
few clips that single objects carry themselves (diamond pickup, cannon shot,
boss jump/fight/landing/swoop)."""
import os

from synth import (RATE, voice, silence, mix_into, lowpass, echo, fade_edges, dc_block, master, remove_mean, keep_under,
                   write_wav, note_freq as N)
from array import array


def seq(notes, wave="square", duty=0.5, vol=0.8, gap=0.0, **kw):
    """notes: list of (note name or Hz, duration[, end note]) played one after another."""
    buf = array("f")
    t = 0.0
    for nt in notes:
        if nt[0] == "r":
            t += nt[1] + gap
            continue
        f0 = N(nt[0]) if isinstance(nt[0], str) else nt[0]
        f1 = None
        if len(nt) > 2:
            f1 = N(nt[2]) if isinstance(nt[2], str) else nt[2]
        mix_into(buf, voice(nt[1], f0, f1, wave=wave, duty=duty, vol=vol, **kw), t)
        t += nt[1] + gap
    if len(buf) < int(t * RATE):
        buf.extend(array("f", [0.0]) * (int(t * RATE) - len(buf)))
    return buf


def layer(*parts):
    """parts: (buffer, start time) pairs mixed together."""
    out = array("f")
    for b, at in parts:
        mix_into(out, b, at)
    return out


def noise_hit(dur, f0, f1=None, vol=0.8, decay=None, short=False, seed=3):
    return voice(dur, f0, f1, wave="noise_short" if short else "noise", vol=vol, attack=0.002,
                 decay=decay or dur * 0.6, sustain=0.0, release=0.01, seed=seed)


def sfx_coin():
    return seq([("b5", 0.06), ("e6", 0.32)], duty=0.25, vol=0.6, decay=0.25, sustain=0.2, release=0.08)


def sfx_stomp():
    return layer((voice(0.12, 500, 120, wave="square", duty=0.5, decay=0.1, sustain=0.0), 0),
                 (noise_hit(0.08, 2000, 800, vol=0.5), 0))


def sfx_jump():
    return voice(0.22, 260, 720, wave="square", duty=0.25, vol=0.6, decay=0.18, sustain=0.3, release=0.04)


def sfx_jump_water():
    return layer((voice(0.25, 300, 600, wave="sine", vol=0.7, decay=0.2, sustain=0.2), 0),
                 (noise_hit(0.2, 1500, 3000, vol=0.25), 0.02))


def sfx_push_button():
    return layer((voice(0.05, 900, 700, wave="square", duty=0.5, decay=0.04, sustain=0), 0),
                 (voice(0.08, 600, 500, wave="square", duty=0.5, decay=0.06, sustain=0), 0.07))


def sfx_gratings():
    b = array("f")
    for i in range(7):
        mix_into(b, noise_hit(0.06, 3000 - i * 200, vol=0.5, short=True, seed=5 + i), i * 0.07)
        mix_into(b, voice(0.05, 180 + i * 10, wave="square", duty=0.3, vol=0.25, decay=0.04, sustain=0), i * 0.07)
    mix_into(b, voice(0.3, 110, 80, wave="triangle", vol=0.8, decay=0.25, sustain=0), 0.5)
    return b


def sfx_hit_block():
    # the knock on the block's face (1-3 kHz) is what small speakers play; the thump is under it
    return layer((voice(0.14, 180, 90, wave="triangle", vol=0.45, decay=0.12, sustain=0), 0),
                 (voice(0.08, 1400, 900, wave="square", duty=0.5, vol=0.4, attack=0.001, decay=0.07, sustain=0.1), 0),
                 (voice(0.08, 360, 200, wave="square", duty=0.5, vol=0.3, attack=0.001, decay=0.07, sustain=0), 0),
                 (noise_hit(0.05, 9000, 5000, vol=0.45), 0))


def sfx_destroy_block():
    # bricks break and their pieces rattle down: a crunch, then a run of small bright clicks
    b = layer((noise_hit(0.12, 5000, 1500, vol=0.8, decay=0.1), 0),
              (voice(0.12, 260, 120, wave="triangle", vol=0.6, decay=0.1, sustain=0), 0))
    for i, t in enumerate((0.07, 0.12, 0.16, 0.21, 0.25, 0.31, 0.36)):
        mix_into(b, noise_hit(0.03, 7000 - (i % 3) * 1200, vol=0.45 - i * 0.04, short=True, seed=11 + i), t)
        mix_into(b, voice(0.025, 1800 + (i % 4) * 350, wave="triangle", vol=0.2 - i * 0.02, attack=0.001, decay=0.02, sustain=0), t)
    return b


def sfx_mushroom_appear():
    notes = [(n, 0.05) for n in ("c4", "g4", "c5", "d4", "a4", "d5", "e4", "b4", "e5", "f#4", "c#5", "f#5")]
    return seq(notes, duty=0.5, vol=0.5, decay=0.04, sustain=0.5, release=0.01)


def sfx_punching_glove():
    # whoosh, then the smack of leather: a bright slap over a short body thump
    return layer((noise_hit(0.12, 3000, 9000, vol=0.35), 0),
                 (voice(0.15, 140, 60, wave="sine", vol=0.8, decay=0.12, sustain=0), 0.08),
                 (voice(0.07, 700, 350, wave="square", duty=0.5, vol=0.3, attack=0.001, decay=0.06, sustain=0), 0.08),
                 (noise_hit(0.06, 12000, 6000, vol=0.6), 0.08))


def sfx_firework():
    b = layer((voice(0.35, 400, 1800, wave="noise", vol=0.25), 0),
              (voice(0.35, 300, 900, wave="sine", vol=0.3, decay=0.3, sustain=0.4), 0))
    mix_into(b, noise_hit(0.5, 2200, 500, vol=1.0, decay=0.45), 0.38)
    for i in range(8):
        mix_into(b, noise_hit(0.05, 4000, 3000, vol=0.25, short=True, seed=20 + i), 0.5 + i * 0.07)
    return b


def sfx_portal():
    b = array("f")
    mix_into(b, voice(0.7, 200, 1200, wave="sine", vol=0.6, vibrato=0.05, vib_rate=14, attack=0.05, decay=0.3, sustain=0.6, release=0.2), 0)
    mix_into(b, voice(0.7, 300, 1800, wave="triangle", vol=0.3, vibrato=0.05, vib_rate=9, attack=0.05, decay=0.3, sustain=0.5, release=0.2), 0.03)
    return echo(b, 0.09, 0.4)


def sfx_reward_switch():
    return voice(0.05, N("a5"), wave="square", duty=0.25, vol=0.6, decay=0.04, sustain=0.2, release=0.01)


def sfx_reward_get():
    return seq([("c5", 0.08), ("e5", 0.08), ("g5", 0.08), ("c6", 0.35)], duty=0.25, vol=0.6, decay=0.1, sustain=0.5, release=0.1)


def sfx_treasure():
    b = layer((voice(0.2, 200, 120, wave="triangle", vol=0.8, decay=0.15, sustain=0), 0))
    mix_into(b, seq([("g5", 0.06), ("b5", 0.06), ("d6", 0.06), ("g6", 0.06), ("b6", 0.3)], duty=0.25, vol=0.45,
                    decay=0.06, sustain=0.5, release=0.1), 0.15)
    return echo(b, 0.12, 0.3, taps=2)


def sfx_boss9():
    # the boss's roar: a growling saw chord that bends down, with a throaty tremble
    b = voice(0.8, 330, 160, wave="saw", vol=0.45, vibrato=0.06, vib_rate=11, attack=0.03, decay=0.5, sustain=0.5, release=0.2)
    mix_into(b, voice(0.8, 495, 240, wave="square", duty=0.4, vol=0.25, vibrato=0.07, vib_rate=13, attack=0.05, decay=0.5, sustain=0.5, release=0.2), 0)
    return echo(lowpass(b, 0.35), 0.11, 0.3)


def sfx_growup():
    notes = []
    for k, base in enumerate(("c4", "e4", "g4", "c5", "e5")):
        notes.append((base, 0.045))
        notes.append(("r", 0.02))
    b = seq(notes, duty=0.5, vol=0.5, decay=0.03, sustain=0.6, release=0.01)
    mix_into(b, voice(0.25, N("c6"), N("g6"), wave="square", duty=0.25, vol=0.4, decay=0.2, sustain=0.3), len(b) / RATE)
    return b


def sfx_shot():
    return layer((voice(0.14, 1200, 300, wave="square", duty=0.25, vol=0.5, decay=0.12, sustain=0), 0),
                 (noise_hit(0.08, 3000, 1500, vol=0.35), 0))


def sfx_enemy_dead():
    return layer((voice(0.3, 700, 90, wave="square", duty=0.5, vol=0.55, decay=0.28, sustain=0.1), 0),
                 (noise_hit(0.1, 1500, 500, vol=0.4), 0))


def sfx_decrease_life():
    notes = [(n, 0.06) for n in ("e5", "b4", "g4", "e4", "b3", "g3")]
    return seq(notes, duty=0.5, vol=0.5, decay=0.05, sustain=0.5, release=0.01, vibrato=0.02, vib_rate=20)


def sfx_enter_pipe():
    b = array("f")
    for i in range(3):
        mix_into(b, voice(0.12, 400, 150, wave="square", duty=0.5, vol=0.5, decay=0.1, sustain=0.1), i * 0.14)
    return b


def sfx_ice_block():
    b = layer((noise_hit(0.12, 5000, 2500, vol=0.6, short=True), 0),
              (voice(0.15, 2600, 1800, wave="triangle", vol=0.35, decay=0.12, sustain=0), 0))
    mix_into(b, noise_hit(0.08, 4000, 2000, vol=0.4, short=True, seed=9), 0.09)
    return b


def sfx_running_time():
    # the hurry-up jingle
    return seq([("e5", 0.1), ("r", 0.02), ("e5", 0.1), ("r", 0.02), ("e5", 0.1), ("r", 0.08),
                ("c5", 0.1), ("e5", 0.1), ("g5", 0.3)], duty=0.25, vol=0.55, decay=0.05, sustain=0.6, release=0.03)


def sfx_trampoline(v):
    if v == 1:
        # the soft spring: one long wobbling boing
        return voice(0.35, 150, 900, wave="square", duty=0.3, vol=0.5, vibrato=0.12, vib_rate=25, decay=0.3, sustain=0.3, release=0.05)
    # the strong spring: a metallic twang and two quick rising bounces
    b = noise_hit(0.02, 9000, vol=0.4, short=True, seed=31)
    mix_into(b, voice(0.12, 500, 1600, wave="saw", vol=0.35, vibrato=0.04, vib_rate=40, decay=0.1, sustain=0.2, release=0.02), 0.005)
    mix_into(b, voice(0.16, 700, 2400, wave="triangle", vol=0.45, vibrato=0.03, vib_rate=33, decay=0.12, sustain=0.3, release=0.04), 0.13)
    return b


def sfx_queen():
    notes = [("e6", 0.08), ("g6", 0.08), ("b6", 0.08), ("e7", 0.08), ("b6", 0.08), ("g6", 0.08), ("e6", 0.08), ("b6", 0.4)]
    b = seq(notes, wave="triangle", vol=0.6, decay=0.06, sustain=0.5, release=0.1)
    return echo(b, 0.13, 0.35)


def sfx_sliding_bounce():
    return layer((voice(0.1, 1200, 800, wave="square", duty=0.5, vol=0.4, decay=0.06, sustain=0.3, release=0.02), 0),
                 (noise_hit(0.05, 3000, vol=0.3, short=True), 0))


def sfx_baloon():
    return voice(0.4, 300, 900, wave="sine", vol=0.8, vibrato=0.03, vib_rate=8, attack=0.02, decay=0.3, sustain=0.4, release=0.08)


def sfx_enemy_stone():
    return layer((voice(0.3, 900, 200, wave="triangle", vol=0.4, decay=0.25, sustain=0.2), 0),
                 (noise_hit(0.25, 2000, 500, vol=0.6), 0.2))


def sfx_explosion():
    b = noise_hit(1.0, 2400, 400, vol=1.0, decay=0.8)
    mix_into(b, voice(0.6, 90, 35, wave="sine", vol=0.9, decay=0.5, sustain=0), 0)
    return lowpass(b, 0.3)


def sfx_falling_block():
    # stone on stone: a dry crack and grit over a short thump
    b = layer((voice(0.22, 110, 50, wave="sine", vol=0.5, decay=0.18, sustain=0), 0),
              (voice(0.05, 2200, 1400, wave="square", duty=0.5, vol=0.3, attack=0.001, decay=0.04, sustain=0), 0),
              (noise_hit(0.08, 8000, 3000, vol=0.7, short=True, seed=41), 0))
    for i, t in enumerate((0.07, 0.12, 0.18)):
        mix_into(b, noise_hit(0.04, 6000 - i * 1000, vol=0.3 - i * 0.07, seed=43 + i), t)
    return b


def sfx_checkpoint():
    return seq([("g5", 0.07), ("c6", 0.07), ("e6", 0.07), ("g6", 0.25)], duty=0.25, vol=0.55, decay=0.06, sustain=0.5, release=0.08)


def sfx_flying_fish():
    return layer((noise_hit(0.25, 1000, 3000, vol=0.5), 0),
                 (voice(0.3, 400, 1000, wave="sine", vol=0.5, decay=0.25, sustain=0.2), 0.03))


def sfx_ghost():
    b = voice(0.7, 500, 250, wave="triangle", vol=0.6, vibrato=0.06, vib_rate=7, attack=0.1, decay=0.3, sustain=0.6, release=0.2)
    mix_into(b, voice(0.7, 750, 375, wave="sine", vol=0.3, vibrato=0.06, vib_rate=5, attack=0.15, decay=0.3, sustain=0.6, release=0.2), 0)
    return echo(b, 0.1, 0.3)


def sfx_power_up():
    notes = [(n, 0.05) for n in ("c5", "g5", "c6", "e5", "b5", "e6", "g5", "d6", "g6")]
    return seq(notes, duty=0.25, vol=0.5, decay=0.04, sustain=0.5, release=0.01)


def sfx_game_over():
    b = seq([("c5", 0.16), ("g4", 0.16), ("e4", 0.22), ("a4", 0.13), ("b4", 0.13), ("a4", 0.13),
             ("g#4", 0.13), ("a#4", 0.13), ("g#4", 0.13), ("g4", 0.45)], duty=0.5, vol=0.45, decay=0.1, sustain=0.6, release=0.08)
    bass = seq([("c3", 0.54), ("f3", 0.39), ("e3", 0.39), ("c3", 0.52)], wave="triangle", vol=0.6, decay=0.2, sustain=0.6, release=0.1)
    mix_into(b, bass, 0)
    return b


def sfx_flag_down():
    return layer((voice(0.9, 1500, 150, wave="square", duty=0.25, vol=0.35, vibrato=0.01, vib_rate=30, decay=0.8, sustain=0.5, release=0.1), 0),
                 (voice(0.9, 750, 75, wave="triangle", vol=0.5, decay=0.8, sustain=0.5, release=0.1), 0))


def sfx_level_clear():
    mel = seq([("g4", 0.08), ("c5", 0.08), ("e5", 0.08), ("g5", 0.08), ("c6", 0.08), ("e6", 0.08), ("g6", 0.24),
               ("e6", 0.2), ("g#4", 0.08), ("c5", 0.08), ("d#5", 0.08), ("g#5", 0.08), ("c6", 0.08), ("d#6", 0.08),
               ("g#6", 0.2), ("a#6", 0.25)], duty=0.5, vol=0.4, decay=0.08, sustain=0.6, release=0.1)
    harm = seq([("e4", 0.92), ("d#4", 0.48), ("c5", 0.2), ("d5", 0.25)], duty=0.25, vol=0.25, decay=0.2, sustain=0.5, release=0.1)
    bass = seq([("c3", 0.92), ("g#2", 0.68), ("a#2", 0.25)], wave="triangle", vol=0.7, decay=0.2, sustain=0.7, release=0.1)
    return layer((mel, 0), (harm, 0), (bass, 0))


def sfx_highscore():
    b = seq([("c6", 0.07), ("e6", 0.07), ("g6", 0.07), ("c7", 0.07)] * 2 + [("c7", 0.3)], duty=0.25, vol=0.5,
            decay=0.05, sustain=0.5, release=0.05)
    return echo(b, 0.1, 0.3, taps=2)


def sfx_button_click():
    return layer((voice(0.04, 1800, 1200, wave="square", duty=0.5, vol=0.4, decay=0.03, sustain=0), 0),
                 (voice(0.05, 600, 400, wave="triangle", vol=0.6, decay=0.04, sustain=0), 0))


def sfx_diamond():
    b = seq([("e6", 0.05), ("b6", 0.05), ("e7", 0.3)], wave="triangle", vol=0.6, decay=0.2, sustain=0.3, release=0.08)
    return echo(b, 0.07, 0.35)


def sfx_cannon():
    # a short hollow "thoom" from the barrel: a pitched body falling fast, a puff of air
    b = voice(0.22, 240, 70, wave="square", duty=0.5, vol=0.6, attack=0.001, decay=0.18, sustain=0)
    mix_into(b, voice(0.22, 480, 140, wave="triangle", vol=0.4, attack=0.001, decay=0.18, sustain=0), 0)
    mix_into(b, noise_hit(0.12, 1500, 500, vol=0.5, decay=0.1), 0)
    return lowpass(b, 0.2)


def sfx_boss_jump():
    return voice(0.35, 120, 360, wave="square", duty=0.5, vol=0.6, decay=0.3, sustain=0.2, release=0.05)


def sfx_boss_fight():
    b = seq([("c3", 0.12), ("c3", 0.12), ("f#3", 0.3)], wave="saw", vol=0.5, decay=0.1, sustain=0.6, release=0.05)
    mix_into(b, noise_hit(0.4, 1500, 400, vol=0.5), 0)
    return lowpass(b, 0.4)


def sfx_boss_ground():
    # a heavy body lands: a long low boom with a rumble, and the clank of armour that small
    # speakers carry
    b = layer((voice(0.6, 70, 30, wave="sine", vol=0.35, decay=0.5, sustain=0), 0),
              (noise_hit(0.6, 700, 150, vol=0.35), 0))
    mix_into(b, voice(0.35, 620, 600, wave="square", duty=0.3, vol=0.35, attack=0.001, decay=0.3, sustain=0, vibrato=0.01, vib_rate=30), 0)
    mix_into(b, voice(0.35, 931, 900, wave="triangle", vol=0.45, attack=0.001, decay=0.3, sustain=0), 0)
    mix_into(b, noise_hit(0.08, 6000, 2500, vol=0.4, seed=47), 0)
    return b


def sfx_boss_swoop():
    # the diving boss: a rising, wavering saw with air rushing past
    return layer((voice(0.6, 1500, 5000, wave="noise", vol=0.2, attack=0.2, decay=0.3, sustain=0.5, release=0.2), 0),
                 (voice(0.6, 200, 800, wave="saw", vol=0.45, vibrato=0.03, vib_rate=9, attack=0.15, decay=0.3, sustain=0.6, release=0.2), 0))


# clip field -> (music manager operation or owner, generator)
SOUNDS = [
    ("coinClip", "PlayCoinSound", sfx_coin),
    ("enemyStompClip", "PlayEnemyStompSound", sfx_stomp),
    ("jumpNormalClip", "PlayJumpNormalSound", sfx_jump),
    ("jumpWaterClip", "PlayJumpWaterSound", sfx_jump_water),
    ("pushButtonClip", "PlayPushButtonSound", sfx_push_button),
    ("gratingsOpenClip", "PlayGratingsOpenSound", sfx_gratings),
    ("hitBlockClip", "PlayHitBlockSound", sfx_hit_block),
    ("destroyBlockClip", "PlayBlockDestroySound", sfx_destroy_block),
    ("mushroomAppearClip", "PlayMushroomAppearSound", sfx_mushroom_appear),
    ("punchingGloveClip", "PlayPunchingGloveSound", sfx_punching_glove),
    ("fireworkClip", "PlayFireworkSound", sfx_firework),
    ("portalClip", "PlayPortalSound", sfx_portal),
    ("randomRewardSwitchClip", "PlayRandomRewardSwitchSound", sfx_reward_switch),
    ("randomRewardGetClip", "PlayRandomRewardGetSound", sfx_reward_get),
    ("treasureBoxClip", "PlayTreasureBoxSound", sfx_treasure),
    ("boss9Sound", "PlayBoss9Sound", sfx_boss9),
    ("playerGrowupClip", "PlayPlayerGrowupSound", sfx_growup),
    ("shotClip", "PlayShotSound", sfx_shot),
    ("enemyDeadClip", "PlayEnemyDeadSound", sfx_enemy_dead),
    ("playerDecreaseLifeClip", "PlayPlayerDecreaseSound", sfx_decrease_life),
    ("enterPipeClip", "PlayEnterPipeSound", sfx_enter_pipe),
    ("iceBlockClip", "PlayIceBlockSound", sfx_ice_block),
    ("runningTimeClip", "PlayRunningTimeSound", sfx_running_time),
    ("trampoline1Clip", "PlayTrampoline1Sound", lambda: sfx_trampoline(1)),
    ("trampoline2Clip", "PlayTrampoline2Sound", lambda: sfx_trampoline(2)),
    ("queenClip", "PlayQueenSound", sfx_queen),
    ("slidingEnemyBounceClip", "PlaySlidingEnemyBounceSound", sfx_sliding_bounce),
    ("baloonClip", "PlayBaloonSound", sfx_baloon),
    ("enemyStoneClip", "PlayEnemyStoneSound", sfx_enemy_stone),
    ("explosionClip", "PlayExplosionSound", sfx_explosion),
    ("fallingBlockClip", "PlayFallingBlockSound", sfx_falling_block),
    ("checkpointClip", "PlayCheckpointSound", sfx_checkpoint),
    ("flyingFishClip", "PlayFlyingFishSound", sfx_flying_fish),
    ("ghostClip", "PlayGhostSound", sfx_ghost),
    ("magnetCollected", "PlayerPowerUpSound", sfx_power_up),
    ("gameOverClip", "PlayGameOverSound", sfx_game_over),
    ("flagDownClip", "PlayFlagDownSound", sfx_flag_down),
    ("levelClearClip", "PlayLevelClearSound", sfx_level_clear),
    ("highscoreClip", "PlayHighscoreSound", sfx_highscore),
]

EXTRA = [
    ("button_click", "SoundsManager.ButtonClick", sfx_button_click),
    ("DiamondClip", "PlayerController.DiamondClip (diamond pickup)", sfx_diamond),
    ("cannonShotClip", "EnemyCannonBall.audioClip (cannon fires)", sfx_cannon),
    ("bossJumpClip", "EnemyBoss2.jumpClip", sfx_boss_jump),
    ("bossFightClip", "EnemyBoss2.fightClip", sfx_boss_fight),
    ("bossGroundClip", "EnemyBoss2.groundClip", sfx_boss_ground),
    ("bossSwoopClip", "EnemyBoss6.clip", sfx_boss_swoop),
]


# Loudness targets (integrated LUFS) by what a clip is for: the interface stays under the play,
# hits and jumps lead, pickups and jingles sit between.
TARGETS = {"interface": -18.0, "action": -12.0, "reward": -14.0}
INTERFACE = {"button_click", "randomRewardSwitchClip"}
REWARD = {"coinClip", "mushroomAppearClip", "portalClip", "randomRewardGetClip", "treasureBoxClip",
          "playerGrowupClip", "playerDecreaseLifeClip", "runningTimeClip", "queenClip", "baloonClip",
          "checkpointClip", "magnetCollected", "gameOverClip", "flagDownClip", "levelClearClip",
          "highscoreClip", "DiamondClip"}


def category(name):
    return "interface" if name in INTERFACE else ("reward" if name in REWARD else "action")


MAX_SECONDS = 2.0
TAIL = 0.02  # silence after the sound, in which the DC filter's last drift dies out
CEILING_DBTP = -1.4  # under the -1 dBTP the clips are held to, with room for rounding to 16 bits


def render(entry):
    name, outdir = entry
    fn = {n: f for (n, _, f) in SOUNDS + EXTRA}[name]
    buf = fn()
    keep = int((MAX_SECONDS - TAIL - 0.01) * RATE)
    if len(buf) > keep:
        del buf[keep:]
    # fade the sound itself (not the silence after it), so no clip stops mid-wave
    fade_edges(buf, 0.002, 0.015)
    buf.extend(silence(TAIL))
    dc_block(buf)
    remove_mean(buf)
    # a quick release: an effect is often shorter than a slow limiter's recovery
    master(buf, TARGETS[category(name)], CEILING_DBTP, release=0.015)
    fade_edges(buf, 0.0005, TAIL / 2)  # what the DC filter leaves in the tail
    remove_mean(buf)  # what the limiter's changing gain left off zero
    keep_under(buf, CEILING_DBTP)
    write_wav(os.path.join(outdir, name + ".wav"), buf)
    return name


def build(outdir, pool=None):
    os.makedirs(outdir, exist_ok=True)
    jobs = [(n, outdir) for (n, _, _) in SOUNDS + EXTRA]
    if pool:
        list(pool.map(render, jobs))
    else:
        for j in jobs:
            render(j)
