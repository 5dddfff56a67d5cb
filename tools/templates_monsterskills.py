"""Monster skills for tools/gen_templates.py that hand out statuses or answer hits: a war cry that
hastens the allies around, an aura that hardens its own side and bleeds the other, and thorns that
send a share of each physical hit back. TEMPLATES lists (kind, [(name, template)])."""

from collections import OrderedDict


def _skill(name, type_name, **fields):
    return name, OrderedDict([
        ("name", name),
        ("components", [OrderedDict([("type", type_name), ("fields", OrderedDict(fields))])]),
    ])


SKILLS = [
    # On the cry's "buff" event every ally within 4 (the caster too) runs faster for a while.
    _skill("WarCryBuff", "Buff", _priority=4, _cooldown=12, _castingAnimation="cast", _eventName="buff",
           _targetEnemy=False, _radius=4, _statuses=["statuses/RetreatHaste"]),
    # Allies inside 3 are armoured and enemies bleed while they stay; leaving takes it back.
    _skill("GuardAura", "Aura", _isPassive=True, _radius=3, _allyStatuses=["statuses/SlamArmor"],
           _enemyStatuses=["statuses/Bleeding"]),
    # A third of every physical hit's damage value goes back to the attacker.
    _skill("ThornsReflect", "ReflectDamage", _isPassive=True, _reflectPercentage=0.33, _reflectDamageType="PHYSICAL",
           _damageDealer=OrderedDict([("Type", "PHYSICAL")])),
]

TEMPLATES = [("skills", SKILLS)]
